#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Where something was read: 1-based line and column; 0 when the whole file is meant.
struct SourcePlace {
    int line = 0;
    int column = 0;
};

// A name as messages show it: "Skeleton".
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// A content file that cannot be used. what() reads "file:line:column: message", so a player
// or a test sees exactly where to look.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, SourcePlace place, std::string message)
        : std::runtime_error(Format(file, place, message)),
          file_(std::move(file)), place_(place), message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    SourcePlace place() const { return place_; }
    const std::string& message() const { return message_; }

private:
    static std::string Format(const std::string& file, SourcePlace place, const std::string& message) {
        if (place.line <= 0) return file + ": " + message;
        return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + message;
    }

    std::string file_;
    SourcePlace place_;
    std::string message_;
};

}  // namespace engine
