#pragma once

#include <memory>
#include <vector>

#include "host/HostApi.h"
#include "host/scene/Strings.h"

// One undoable change; it knows how to put the state back and forward again.
class HOST_API RestoreObj {
public:
    virtual ~RestoreObj();
    virtual void Restore(int isUndo) = 0;
    virtual void Redo() = 0;
    virtual int Size() { return 1; }
    virtual void EndHold() {}
    virtual MSTR Description() { return MSTR(L"restore"); }
};

// The host's undo system: changes made between Begin and Accept become one undoable edit.
class HOST_API Hold {
public:
    Hold();
    ~Hold();

    void Begin();
    // Records a restore object while holding (and not suspended); takes ownership, else deletes.
    void Put(RestoreObj* rob);
    void Accept(const MCHAR* name);
    void Accept(int) { Accept(L""); }
    void Cancel();
    // Undoes what was put since Begin, without closing the hold.
    void Restore();
    void End() { Cancel(); }

    int Holding() const;
    void Suspend() { ++suspended_; }
    void Resume() {
        if (suspended_ > 0)
            --suspended_;
    }

    // The undo and redo stacks of accepted edits.
    bool Undo();
    bool Redo();
    int UndoDepth() const { return static_cast<int>(undo_.size()); }
    MSTR UndoName() const;
    void ClearStacks();

private:
    struct Edit {
        MSTR name;
        std::vector<std::unique_ptr<RestoreObj>> steps;
    };
    std::vector<std::vector<std::unique_ptr<RestoreObj>>> open_;
    std::vector<Edit> undo_, redo_;
    int suspended_ = 0;
    bool restoring_ = false;
};

HOST_API extern Hold theHold;
