/*
 * Tests how a message-box request is answered without a real window. DefaultAnswer picks the
 * button Enter would press. ShowBox hands requests from any thread to the installed BoxResponder.
 * A headless video driver answers with the default unless the request needs a person.
 */
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform;

BoxRequest Request(const char* szText, BoxButtons buttons)
{
    // Only text, caption and buttons are set, so every other field keeps BoxRequest's defaults.
    BoxRequest request;
    request.text = szText;
    request.caption = "caption";
    request.buttons = buttons;
    return request;
}

TEST(BoxRouting, DefaultAnswerIsTheEnterButton)
{
    EXPECT_EQ(DefaultAnswer(Request("t", BoxButtons::Ok)), BoxAnswer::Ok);
    EXPECT_EQ(DefaultAnswer(Request("t", BoxButtons::YesNo)), BoxAnswer::Yes);
    BoxRequest noFirst = Request("t", BoxButtons::YesNo);
    noFirst.bNoIsDefault = true;
    EXPECT_EQ(DefaultAnswer(noFirst), BoxAnswer::No);
}

TEST(BoxRouting, WithoutAWindowServiceTheCallingThreadAsksTheResponder)
{
    ScriptedBoxResponder responder;
    // SetBoxResponder returns the previous responder, which is put back before the checks so later
    // tests see the original routing.
    BoxResponder* pPrevious = SetBoxResponder(&responder);
    responder.Push(BoxAnswer::No);
    BoxAnswer first = BoxAnswer::None;
    std::thread worker([&] { first = ShowBox(Request("one", BoxButtons::YesNo)); });
    worker.join();
    // The worker used the responder's one scripted answer, so this request gets Yes, the YesNo
    // default.
    BoxAnswer second = ShowBox(Request("two", BoxButtons::YesNo));
    SetBoxResponder(pPrevious);
    EXPECT_EQ(first, BoxAnswer::No);
    EXPECT_EQ(second, BoxAnswer::Yes);
    auto shown = responder.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "one");
    EXPECT_EQ(shown[1].text, "two");
}

TEST(BoxRouting, HeadlessRunsAnswerWithTheDefault)
{
    ASSERT_TRUE(IsHeadlessVideo());
    EXPECT_EQ(ShowBox(Request("headless", BoxButtons::YesNo)), BoxAnswer::Yes);
    EXPECT_EQ(ShowBox(Request("headless", BoxButtons::Ok)), BoxAnswer::Ok);
    // A question only a person may answer is left unanswered.
    BoxRequest personal = Request("headless", BoxButtons::YesNo);
    personal.bNeedsAPerson = true;
    EXPECT_EQ(ShowBox(personal), BoxAnswer::None);
}

}  // namespace
