// Versions of a chat: regenerating an answer, editing a question, walking between versions.
#include "chat_bloc.h"

void ChatBLoC::regenerate(int row) {
    Q_UNUSED(row);
}

void ChatBLoC::editQuestion(int row) {
    Q_UNUSED(row);
}

void ChatBLoC::cancelEdit() {}

void ChatBLoC::switchBranch(int row, int step) {
    Q_UNUSED(row);
    Q_UNUSED(step);
}

ChatBLoC::BranchPlace ChatBLoC::branchPlace(int row) const {
    Q_UNUSED(row);
    return {};
}
