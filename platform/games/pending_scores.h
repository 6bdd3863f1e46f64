#pragma once

#include "platform/services/private_files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace semailles::platform {

// The scores the backend has not acknowledged yet, kept in a private file so that a restart loses
// none. Each carries the id the backend recognises it by when it arrives twice.
class PendingScores {
  public:
    struct Post {
        std::string id;
        std::string board;
        std::int64_t score = 0;
    };

    explicit PendingScores(PrivateFiles& files);

    bool empty() const { return posts_.empty(); }
    const std::vector<Post>& posts() const { return posts_; }
    void add(Post post);
    // Forgets the posts with these ids (those the backend acknowledged, or refused for good).
    void remove(const std::vector<std::string>& ids);

  private:
    void save();

    PrivateFiles& files_;
    std::vector<Post> posts_;
};

} // namespace semailles::platform
