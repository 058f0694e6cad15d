#pragma once

// The version texts in one place. The window's title names the program's
// version, which CMake also reads from here as the project version; the
// about box has always named the release one step on, and says so still.
namespace VantoroVersion {

inline constexpr char program[] = "2.1";
inline constexpr char aboutBox[] = "2.2";

} // namespace VantoroVersion
