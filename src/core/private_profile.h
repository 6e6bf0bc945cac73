// A small INI ("private profile") reader and writer for the per-user
// settings file. The format, as read here:
//
//   - Lines end with "\n", "\r\n" or "\r"; a UTF-8 byte-order mark at the
//     start of the file is ignored. Text is treated as bytes.
//   - A line whose first non-blank character is "[" and which holds a "]"
//     later on starts a section; its name is the text between "[" and the
//     first "]", without surrounding blanks.
//   - A line whose first non-blank character is ";" or "#" is a comment.
//   - Any other line holding "=" is an entry: the key is the text before the
//     first "=", the value the text after it, both without surrounding blanks
//     (spaces and tabs); a value enclosed in a matching pair of double or
//     single quotes loses them. Lines before the first section, and other
//     lines, belong to no entry.
//   - Section and key names compare case-insensitively (ASCII). When a
//     section or a key appears more than once, the first entry wins.
//
// Integers follow the private-profile rules: leading blanks are skipped, an
// optional "+" or "-" is followed by the decimal digits up to the first other
// character ("1abc" is 1, "abc" is 0), an empty value or a missing entry
// gives the default, and a value beyond the int range is clamped to it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// ---- On text already in memory ------------------------------------------

// The value of `key` in `section`, or nothing when there is no such entry.
std::optional<std::string> FindProfileString(std::string_view contents, std::string_view section,
                                             std::string_view key);

// The integer of a value by the rules above; an empty value gives the default.
int ParseProfileInt(std::string_view value, int defaultValue);

// FindProfileString + ParseProfileInt: the default when the entry is missing.
int FindProfileInt(std::string_view contents, std::string_view section, std::string_view key,
                   int defaultValue);

// True when the names and the value can be written without changing the
// structure of the file: non-empty names without line breaks or surrounding
// blanks, a section name without "]", a key without "=" that does not start
// with "[", ";" or "#", a value without line breaks.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The contents with the entry set: the first existing entry gets the new
// value (keeping how its key is written); a missing key is added after the
// last entry of the first matching section; a missing section is appended
// at the end. Every other line stays byte for byte. Nothing when the entry
// is not writable.
std::optional<std::string> SetProfileString(std::string_view contents, std::string_view section,
                                            std::string_view key, std::string_view value);

// ---- On files -------------------------------------------------------------

// Reads an entry from a file; a missing or unreadable file, or anything but a
// regular file (a symbolic link included), gives the default.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int defaultValue);

// Sets an entry in a file, creating the file (not its folder) when missing.
// The new contents go to a temporary file in the same folder, made readable
// by the owner alone, which then replaces the file in one rename, so the
// file is never left half-written. The file keeps its permission bits; a new
// one is the owner's alone (0600). A symbolic link in the file's place is
// neither followed nor replaced. False when the entry is not writable, the
// file is a link or no regular file, the existing file cannot be read, or
// writing fails (the file is then unchanged).
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace velmora
