#pragma once
// Writes down the named messages its object receives, with their arguments. Made with a list of
// names it answers only those (the rest count as unanswered, as for a real receiver); made
// without one it answers every message.

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/message.h"

namespace holdout::test {

class MessageRecorder final : public Component {
  public:
    struct Heard {
        std::string name;
        MessageArg arg;
    };

    MessageRecorder() = default;
    explicit MessageRecorder(std::vector<std::string> answers) : answers_(std::move(answers)) {}

    std::vector<Heard> heard;

    bool receive_message(std::string_view name, const MessageArg& arg) override {
        if (!answers_.empty() && std::find(answers_.begin(), answers_.end(), name) == answers_.end())
            return false;
        heard.push_back({std::string(name), arg});
        return true;
    }

    int count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
    }
    // The argument of the last message called `name`, or none.
    MessageArg last(std::string_view name) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->name == name) return it->arg;
        return {};
    }
    // The arguments of type T of every message called `name`, in order.
    template <typename T>
    std::vector<T> args(std::string_view name) const {
        std::vector<T> out;
        for (const Heard& h : heard)
            if (h.name == name)
                if (auto* v = std::get_if<T>(&h.arg)) out.push_back(*v);
        return out;
    }

  private:
    std::vector<std::string> answers_;
};

}  // namespace holdout::test
