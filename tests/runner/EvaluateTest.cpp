#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "runner/Runner.h"
#include "runner/StepError.h"

namespace {

// An object whose evaluation reports through the prompt line, as the plug-ins do: progress that
// is popped again, or a failure that stays.
class Prompting : public GeomObject {
public:
    bool fail = false;
    ObjectState Eval(TimeValue) override {
        Interface* ip = GetCOREInterface();
        ip->PushPrompt(L"working");
        ip->PopPrompt();
        if (fail)
            ip->ReplacePrompt(L"The object is not geometric!");
        return ObjectState(this);
    }
};

}  // namespace

TEST(Evaluate, AFailureLeftOnThePromptLineFailsTheStep) {
    HostApp& app = HostApp::Get();
    app.ResetScene();
    auto* obj = new Prompting();
    app.CreateObjectNode(obj);
    runner::Runner r;
    EXPECT_NO_THROW(r.Evaluate(false));
    obj->fail = true;
    try {
        r.Evaluate(false);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const runner::StepError& e) {
        EXPECT_STREQ(e.what(), "The object is not geometric!");
        EXPECT_EQ(e.Status(), runner::kExitFailed);
    }
    // Cured, the next evaluation passes although its progress reaches the prompt line again.
    obj->fail = false;
    EXPECT_NO_THROW(r.Evaluate(false));
    app.ResetScene();
}
