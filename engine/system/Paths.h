#pragma once

#include <string>

namespace engine {

// The content directory: $CUTLASS_CONTENT when set, else the content installed beside this
// program when it runs from an install, else the build's own content directory.
std::string ContentDirectory();
// The directory to read while content is being edited (--watch): $CUTLASS_CONTENT when set,
// else, for a program run from its build, the content/ of the sources it was made from while
// they are there; else ContentDirectory(). The build's own keeps the font either way.
std::string EditedContentDirectory();
// The player's own folder for the save and the log: $XDG_DATA_HOME/cutlass-coast, else
// ~/.local/share/cutlass-coast. Throws std::runtime_error when there is no home directory.
std::string DataDirectory();

}  // namespace engine
