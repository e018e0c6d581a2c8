// Key scripts that fill in a task's form, shared by the unit and the
// whole-program tests.
#pragma once
#include <initializer_list>
#include <string>

namespace testing_support {

// Keys that type one vector from its first component; Tab moves on.
inline std::string VectorKeys(std::initializer_list<const char*> components) {
  std::string keys = "{PgUp}";
  bool first = true;
  for (const char* c : components) {
    if (!first) keys += "{Down}";
    keys += c;
    first = false;
  }
  return keys + "{Tab}";
}

// Keys that type a coordinate form field by field.
inline std::string EquationKeys(std::initializer_list<const char*> fields) {
  std::string keys;
  for (const char* f : fields) keys += std::string(f) + "{Tab}";
  return keys;
}

}  // namespace testing_support
