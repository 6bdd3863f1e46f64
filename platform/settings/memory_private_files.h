#pragma once

#include "platform/services/private_files.h"

#include <map>
#include <string>

namespace semailles::platform {

// Private files kept in memory, for headless runs and tests. Refuses the same names as
// FolderPrivateFiles, so a test catches a name that would fail on the disk.
class MemoryPrivateFiles final : public PrivateFiles {
  public:
    std::optional<std::string> read(std::string_view name) const override;
    bool write(std::string_view name, std::string_view content) override;
    bool exists(std::string_view name) const override;
    // true when a file was removed.
    bool remove(std::string_view name) override;

    std::size_t size() const { return files_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> files_;
};

} // namespace semailles::platform
