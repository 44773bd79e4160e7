// Test helper: answers message boxes from a queue for the scope of a test and checks, when the
// scope ends, that every box was answered and every queued answer was used.
//
//   ScopedMessageBoxScript boxes({IDYES});          // the first box is answered "Yes"
//   boxes.expect("Save changes", IDNO);             // a box whose text contains this gets "No"
//   ... run code ...
//   EXPECT_EQ(boxes.shown().size(), 2u);
#pragma once

#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace casarix {

class ScopedMessageBoxScript {
 public:
  ScopedMessageBoxScript(std::initializer_list<int> answers = {}) {
    for (int id : answers) answers_.push_back({std::string(), id});
    previous_ = SetMessageBoxResponder([this](const MessageBoxRecord& box) { return answer(box); });
  }
  ~ScopedMessageBoxScript() {
    SetMessageBoxResponder(std::move(previous_));
    if (checkOnExit_) {
      EXPECT_TRUE(unanswered_.empty()) << unanswered_.size() << " unanswered message box(es), first: \""
                                       << (unanswered_.empty() ? std::string() : unanswered_[0].caption + " - " +
                                                                                     unanswered_[0].text)
                                       << "\"";
      EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never used";
    }
  }
  ScopedMessageBoxScript(const ScopedMessageBoxScript&) = delete;
  ScopedMessageBoxScript& operator=(const ScopedMessageBoxScript&) = delete;

  // Queues an answer for the next box.
  void push(int id) { expect(std::string(), id); }
  // Queues an answer for the next box, which must contain `textPart` in its text or caption.
  void expect(const std::string& textPart, int id) {
    std::lock_guard lock(mutex_);
    answers_.push_back({textPart, id});
  }
  // Boxes shown while the script was active, answered or not.
  std::vector<MessageBoxRecord> shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<MessageBoxRecord> unanswered() const {
    std::lock_guard lock(mutex_);
    return unanswered_;
  }
  size_t pending() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
  }
  // Leaves unanswered boxes and unused answers to the test instead of failing at scope end.
  void allowLeftovers() { checkOnExit_ = false; }

 private:
  struct Answer {
    std::string textPart;
    int id;
  };

  int answer(const MessageBoxRecord& box) {
    std::lock_guard lock(mutex_);
    shown_.push_back(box);
    if (!answers_.empty()) {
      Answer a = answers_.front();
      bool fits = a.textPart.empty() || box.text.find(a.textPart) != std::string::npos ||
                  box.caption.find(a.textPart) != std::string::npos;
      if (fits) {
        answers_.pop_front();
        if (!MessageBoxHasButton(box.type, a.id))
          ADD_FAILURE() << "answer " << a.id << " is no button of the box \"" << box.caption << " - " << box.text << "\"";
        shown_.back().result = a.id;
        shown_.back().answeredBy = BoxAnswer::Responder;
        return a.id;
      }
      ADD_FAILURE() << "message box \"" << box.caption << " - " << box.text << "\" where \"" << a.textPart
                    << "\" was expected";
    }
    shown_.back().result = MessageBoxDefaultButton(box.type);
    unanswered_.push_back(shown_.back());
    return 0;
  }

  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<MessageBoxRecord> shown_;
  std::vector<MessageBoxRecord> unanswered_;
  MessageBoxAnswerer previous_;
  bool checkOnExit_ = true;
};

}  // namespace casarix
