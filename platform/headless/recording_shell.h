#pragma once
// The shell's "open": records what would be handed to the user's programs,
// and what was refused as not openable.
#include <string>
#include <vector>

#include "platform/headless/event_record.h"
#include "platform/standins/openable_address.h"
#include "platform/system/shell.h"

namespace divozar::headless {

class RecordingShell : public Shell {
 public:
  explicit RecordingShell(EventRecord& record) : record_(record) {}

  bool ShellOpen(THandle parent, const std::string& address) override {
    if (!IsOpenableAddress(address)) {
      refused_.push_back(address);
      record_.Add("refused " + address);
      return false;
    }
    parents_.push_back(parent);
    openings_.push_back(address);
    record_.Add("open " + address);
    return true;
  }

  const std::vector<std::string>& Openings() const { return openings_; }
  const std::vector<std::string>& Refused() const { return refused_; }
  const std::vector<THandle>& Parents() const { return parents_; }

 private:
  EventRecord& record_;
  std::vector<std::string> openings_;
  std::vector<std::string> refused_;
  std::vector<THandle> parents_;  // of each opening handed over
};

}  // namespace divozar::headless
