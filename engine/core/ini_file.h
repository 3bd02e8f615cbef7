// A reader and writer of private-profile ini files: "[section]" lines
// followed by "name=value" lines; sections and names compare without regard
// to case, blanks around names and values do not count, and a value in
// matching quotes loses them.
#pragma once

#include <cstddef>

namespace ini {

// Copies the value of `name` in `section` into out (cut to outSize - 1
// characters) and returns true; false when the file, section or name is
// missing (out is left empty).
bool Read(const char* path, const char* section, const char* name, char* out,
          std::size_t outSize);

// Sets `name` in `section` to value, creating the file and section as
// needed. A null value removes the name, a null name removes the whole
// section. The file is replaced in one step, so a failed write never leaves
// it half written. False when nothing could be written or the section or
// name cannot be stored in the format (line breaks, "]" in a section, "="
// in a name); a value is cut at its first line break.
bool Write(const char* path, const char* section, const char* name,
           const char* value);

}  // namespace ini
