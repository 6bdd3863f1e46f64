/*
 * Answers games requests from memory: each request queues a closure, and poll runs them in the
 * order asked. Boards and achievements are copied when the request is made, so later changes do
 * not show in an answer already queued.
 */
#include "platform/headless/headless_games_service.h"

#include <algorithm>

namespace semailles::platform {

void HeadlessGamesService::authenticate(std::function<void(bool)> done) {
    due_.push_back([this, done = std::move(done)] {
        // The name is read when the answer runs, so a test may still change it between the call
        // and the poll.
        user_ = nameOnSignIn;
        if (done) done(!user_.empty());
    });
}

void HeadlessGamesService::reportProgress(const std::string& achievementId, double percent,
                                          std::function<void(bool)> done) {
    reports_.emplace_back(achievementId, percent);
    const bool taken = !refuseReports;
    // Progress keeps the highest percentage taken; a refused report is recorded above but leaves
    // progress alone.
    if (taken) progress_[achievementId] = std::max(progress_[achievementId], percent);
    due_.push_back([done = std::move(done), taken] {
        if (done) done(taken);
    });
}

void HeadlessGamesService::loadBoard(const std::string& boardId, int count, std::function<void(Board)> done) {
    Board board = boards_.count(boardId) ? boards_.at(boardId) : Board{};
    if (board.top.size() > static_cast<std::size_t>(std::max(count, 0)))
        board.top.resize(static_cast<std::size_t>(count));
    due_.push_back([done = std::move(done), board = std::move(board)] { done(board); });
}

void HeadlessGamesService::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    std::vector<Achievement> list;
    for (const auto& [id, percent] : progress_)
        list.push_back({id, percent});
    due_.push_back([done = std::move(done), list = std::move(list)] { done(list); });
}

void HeadlessGamesService::poll() {
    // The queue is emptied before any answer runs, so a request made from inside an answer waits
    // for the next poll instead of growing the list being walked.
    auto due = std::move(due_);
    due_.clear();
    for (auto& answer : due)
        answer();
}

std::vector<HeadlessGamesService::Post> HeadlessGamesService::postsTo(const std::string& boardId) const {
    std::vector<Post> found;
    for (const Post& post : posts_)
        if (post.board == boardId) found.push_back(post);
    return found;
}

} // namespace semailles::platform
