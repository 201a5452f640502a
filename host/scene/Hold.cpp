/*
 * Keeps a stack of open holds and the undo and redo stacks of accepted edits. Begin opens a list
 * of steps and Put adds to the innermost one. Accept either folds that list into the enclosing
 * hold or, for the outermost, makes it an edit. Undo and Redo move whole edits between the two
 * stacks and refuse while a hold is open.
 */
#include "host/scene/Hold.h"

RestoreObj::~RestoreObj() = default;

Hold theHold;

Hold::Hold() = default;
Hold::~Hold() = default;

void Hold::Begin() {
    open_.emplace_back();
}

void Hold::Put(RestoreObj* rob) {
    std::unique_ptr<RestoreObj> owned(rob);
    if (!owned || !Holding())
        return;
    open_.back().push_back(std::move(owned));
}

int Hold::Holding() const {
    return !open_.empty() && suspended_ == 0 && !restoring_;
}

void Hold::Accept(const MCHAR* name) {
    if (open_.empty())
        return;
    auto steps = std::move(open_.back());
    open_.pop_back();
    for (auto& s : steps)
        s->EndHold();
    if (!open_.empty()) {
        // A nested hold joins the enclosing one.
        for (auto& s : steps)
            open_.back().push_back(std::move(s));
        return;
    }
    // A hold without steps returns before redo_ is cleared, so it costs no redo history.
    if (steps.empty())
        return;
    undo_.push_back(Edit{MSTR(name), std::move(steps)});
    redo_.clear();
}

void Hold::Restore() {
    if (open_.empty())
        return;
    // While this is set Holding returns 0, so changes made by the steps themselves are not
    // recorded again.
    restoring_ = true;
    auto& steps = open_.back();
    // Steps go back last to first: after changes 1 to 2 and 2 to 3, the value returns to 2 and
    // then 1. Forward order would end at 2.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        (*it)->Restore(TRUE);
    restoring_ = false;
}

void Hold::Cancel() {
    if (open_.empty())
        return;
    Restore();
    open_.pop_back();
}

bool Hold::Undo() {
    if (undo_.empty() || !open_.empty())
        return false;
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    restoring_ = true;
    for (auto it = edit.steps.rbegin(); it != edit.steps.rend(); ++it)
        (*it)->Restore(TRUE);
    restoring_ = false;
    redo_.push_back(std::move(edit));
    return true;
}

bool Hold::Redo() {
    if (redo_.empty() || !open_.empty())
        return false;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    restoring_ = true;
    for (auto& s : edit.steps)
        s->Redo();
    restoring_ = false;
    undo_.push_back(std::move(edit));
    return true;
}

MSTR Hold::UndoName() const {
    return undo_.empty() ? MSTR() : undo_.back().name;
}

void Hold::ClearStacks() {
    undo_.clear();
    redo_.clear();
}
