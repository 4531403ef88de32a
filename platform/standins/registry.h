#pragma once
// The current user's registry, kept in one text file in the registry's export
// format. Values are typed: a text "1" is not a DWORD. Every change rewrites
// the file atomically and keeps the keys and values it does not touch.
#include <cstdint>
#include <optional>
#include <string>

namespace divozar {

class TRegistry {
 public:
  // `file` is the user's registry file (Platform::RegistryFile).
  explicit TRegistry(std::string file);
  // Opens a key below the current user's root; creates it (also on a read)
  // when it is missing and `can_create` holds. False when neither works.
  bool OpenKey(const std::string& key, bool can_create);
  // Reads a REG_DWORD value; throws ERegistryException when the value is
  // missing, of another type or the file cannot be read.
  std::int32_t ReadInteger(const std::string& name);
  // Writes a REG_DWORD value; throws ERegistryException with the text
  // "Fehler beim Setzen der Daten für '<name>'" when it cannot be set.
  void WriteInteger(const std::string& name, std::int32_t value);
  void CloseKey();

 private:
  std::string file_;
  std::optional<std::string> key_;
};

}  // namespace divozar
