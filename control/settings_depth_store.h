#pragma once
// The depth record in the user's settings: organisation "Quorvel", application
// "tovik", value "depth" holding the two bytes. On Windows this is the registry key
// HKEY_CURRENT_USER\Software\Quorvel\tovik; elsewhere a file in the user's
// configuration folder (control/settings_file.h), neither read nor written while what
// lies there could make the program wait.

#include "control/depth_store.h"

namespace tirsu {

class CSettingsDepthStore : public IDepthStore {
 public:
  static constexpr const char* kOrganisation = "Quorvel";
  static constexpr const char* kApplication = "tovik";
  static constexpr const char* kValueName = "depth";

  // Anything but a byte array (a number or a text written by hand) counts as no record.
  std::optional<DepthRecord> ReadDepthRecord() override;
  bool WriteDepthRecord(const DepthRecord& record) override;
};

}  // namespace tirsu
