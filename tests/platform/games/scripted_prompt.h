#pragma once

#include "platform/services/games_service.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace semailles::platform::testing {

// A player at the sign-in screen who types the scripted names in turn, then gives up.
class ScriptedPrompt final : public SignInPrompt {
  public:
    explicit ScriptedPrompt(std::deque<std::optional<std::string>> names) : names_(std::move(names)) {}
    void askName(Problem problem, std::function<void(std::optional<std::string>)> answer) override {
        asked.push_back(problem);
        std::optional<std::string> name;
        if (!names_.empty()) {
            name = names_.front();
            names_.pop_front();
        }
        answer(name);
    }
    std::vector<Problem> asked;

  private:
    std::deque<std::optional<std::string>> names_;
};

} // namespace semailles::platform::testing
