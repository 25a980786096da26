#pragma once

namespace engine {

// An enum names its values for data by specialising this beside the enum with
//   static constexpr std::pair<T, const char*> kValues[] = {{T::A, "A"}, ...};
// Data may then write the name; the number still reads, so older files keep working.
template <class T>
struct EnumNames;

}  // namespace engine
