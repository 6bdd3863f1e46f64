#pragma once

#include "platform/services/private_files.h"

#include <filesystem>
#include <optional>

namespace semailles::platform {

// Private files in a folder of the disk (the user data folder). A write goes to a temporary file in
// the same folder, is synced, and replaces the old file by a rename, then the folder is synced: a
// crash leaves the old content or the new, never a mix. A name that is not a plain file name (see
// isValidPrivateFileName) is refused by every operation. Files are created readable by the owner only.
// Leftover temporary files (".<name>.<random>.tmp") from a crash are ignored.
class FolderPrivateFiles final : public PrivateFiles {
  public:
    // folder must exist (resolveDataFolder creates it).
    explicit FolderPrivateFiles(std::filesystem::path folder);

    // The whole content; nullopt when the file is missing, unreadable or the name is refused.
    std::optional<std::string> read(std::string_view name) const override;
    // false when the name is refused or the content could not be written and synced; the old
    // content is then still there.
    bool write(std::string_view name, std::string_view content) override;
    bool exists(std::string_view name) const override;
    // true when a file was removed; false when there was none, the name is refused or it failed.
    bool remove(std::string_view name) override;

    // The file's path, nullopt for a refused name.
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

} // namespace semailles::platform
