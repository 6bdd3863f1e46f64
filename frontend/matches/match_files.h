#pragma once

#include "history/match_text.h"

#include <map>
#include <memory>
#include <string>

namespace semailles::frontend {

// Where the Matches screen exports and imports match files: the path the player typed.
class MatchFiles {
  public:
    virtual ~MatchFiles() = default;
    virtual history::MatchTextRead read(const std::string& path) = 0;
    // Something is already at the path.
    virtual bool exists(const std::string& path) = 0;
    // Empty when written, otherwise why not.
    virtual std::string write(const std::string& path, const history::MatchRecord& record) = 0;
};

// Files on the disk: "~/" is the home folder, a relative path is taken from the current folder.
class DiskMatchFiles final : public MatchFiles {
  public:
    explicit DiskMatchFiles(std::string home) : home_(std::move(home)) {}
    history::MatchTextRead read(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::string write(const std::string& path, const history::MatchRecord& record) override;

  private:
    std::string expand(const std::string& path) const;
    std::string home_;
};

// Files kept in memory, for scripted play and tests: what is exported can be imported again.
class MemoryMatchFiles final : public MatchFiles {
  public:
    history::MatchTextRead read(const std::string& path) override;
    bool exists(const std::string& path) override { return files.contains(path); }
    std::string write(const std::string& path, const history::MatchRecord& record) override;
    std::map<std::string, std::string> files;
};

// The process-wide file access of the Matches screen; none: export and import say they are unavailable.
struct MatchFilesState {
    std::shared_ptr<MatchFiles> files;
};

} // namespace semailles::frontend
