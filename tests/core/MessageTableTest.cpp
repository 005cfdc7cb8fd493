// The messages headers are written by scripts/make_messages.py from the rows of scripts/messages.py: the
// shipped headers must be what the rows give now, a header edited by hand is kept, and a message whose
// row names its payload is sent and received with that payload alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/messages/CoreMessages.h"
#include "document/messages/DocumentMessages.h"
#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadWritten;
using test_support::ScriptRun;

ScriptRun RunScript(const fs::path& root, const std::string& options) {
    return test_support::RunScript("make_messages.py", root, options);
}

TEST(MessageTable, TheShippedHeadersAreWhatTheRowsWrite) {
    const ScriptRun run = RunScript(ORVELLE_SOURCE_ROOT, "--check");
    EXPECT_EQ(run.status, 0)
        << run.output
        << "A row of scripts/messages.py changed, or a messages header was edited by hand: "
           "carry the edit into the rows, then run python3 scripts/make_messages.py.";
}

TEST(MessageTable, AHeaderEditedByHandIsKeptAndTheRunFailsUnlessForced) {
    const fs::path root = fs::temp_directory_path() / ("message_table_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_EQ(RunScript(root, "").status, 0);
    const fs::path header = root / "core" / "messages" / "CoreMessages.h";
    const std::string written = ReadWritten(header);
    EXPECT_EQ(
        written.rfind("// Written by scripts/make_messages.py from scripts/messages.py, not by hand [", 0),
        0u)
        << written.substr(0, 120);
    EXPECT_NE(written.find("inline constexpr VoTypedMessage<VoFloatActionData> kBegin{kType, 1};"),
              std::string::npos);

    std::ofstream(header, std::ios::app) << "inline constexpr int32_t kMore = 1;\n";
    const std::string edited = ReadWritten(header);
    const ScriptRun refused = RunScript(root, "");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("core/messages/CoreMessages.h was changed by hand"), std::string::npos)
        << refused.output;
    EXPECT_EQ(ReadWritten(header), edited);
    EXPECT_NE(RunScript(root, "--check").status, 0);
    EXPECT_EQ(RunScript(root, "--force").status, 0);
    EXPECT_EQ(ReadWritten(header), written);
    fs::remove_all(root);
}

// The check's reading of a message's ends, over a tree of the test's own: each snippet is one file, and the
// line --ends prints for its message says what the snippet was read as.
TEST(MessageTable, TheEndsOfAMessageAreReadFromTheCodeAndTheFiles) {
    const fs::path root = fs::temp_directory_path() / ("message_ends_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_EQ(RunScript(root, "").status, 0);
    const struct {
        const char* file;
        const char* text;
    } files[] = {
        {"core/Sends.cpp",
         "void F(VoActionData* d) { VoActionHandler::Get().SendActionFrom(nullptr, "
         "progress_msg::kBegin, d); }\n"},
        {"ui/Registers.cpp",
         "void G() {\n    handler.AddRecipient(VoSmartPtr<VoAction>(new Bar(this)), this,\n"
         "                         progress_msg::kEnd);\n}\n"},
        {"ui/Dispatches.cpp",
         "namespace msg = progress_msg;\nbool H(int32_t id) {\n    switch (id) {\n"
         "        case msg::kStep.id: return true;\n    }\n}\n"},
        {"app/Comments.cpp",
         "// progress_msg::kFraction is said here, and in \"progress_msg::kFraction\".\n"},
        {"styles/Bar.iqu", "VoProgressBar { Actions { VoViewAction { ActionType(cPro) ActionID(2) } } }\n"},
        // A tool's pairs beside its own: the curve list it asks for, the curve it tells as picked.
        {"styles/Tools.iqu",
         "VoBezierTool { CurveAction(DEKL) CurveID(100) SelectBezierAction('DEKL') "
         "SelectBezierID(131) }\n"},
    };
    for (const auto& file : files) {
        fs::create_directories((root / file.file).parent_path());
        std::ofstream(root / file.file) << file.text;
    }
    const ScriptRun run = RunScript(root, "--ends");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"progress_msg::kBegin: send core/Sends.cpp\n", "progress_msg::kEnd: receipt ui/Registers.cpp\n",
          "progress_msg::kStep: receipt ui/Dispatches.cpp\n",
          "progress_msg::kFraction: both styles/Bar.iqu\n", "curve_msg::kList: both styles/Tools.iqu\n",
          "curve_msg::kPicked: both styles/Tools.iqu\n", "curve_msg::kMade: nowhere\n",
          "pen_msg::kChanged: nowhere\n", "doclist_msg::kAdded: nowhere\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output.substr(0, 2000);
    // The tree's messages are one-ended or named nowhere, and their rows say otherwise.
    const ScriptRun check = RunScript(root, "--check");
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("progress_msg::kBegin is sent (core/Sends.cpp) and never received"),
              std::string::npos)
        << check.output.substr(0, 2000);
    EXPECT_NE(check.output.find("progress_msg::kEnd is received (ui/Registers.cpp) and never sent"),
              std::string::npos);
    // A row that says why it has one end (internal=...) is not listed, even where nothing names it.
    EXPECT_EQ(check.output.find("pen_msg::kChanged"), std::string::npos) << check.output.substr(0, 2000);

    // A row still marked as one to mend (lone=...) is listed once its mark no longer holds: run a copy of
    // the scripts whose brush dialog row carries the mark in place of its reason.
    const fs::path scripts = root / "copied_scripts";
    fs::create_directories(scripts);
    for (const auto& entry : fs::directory_iterator(fs::path(ORVELLE_SOURCE_ROOT) / "scripts"))
        if (entry.path().extension() == ".py") fs::copy_file(entry.path(), scripts / entry.path().filename());
    std::string rows = ReadWritten(scripts / "messages.py");
    rows = std::regex_replace(rows, std::regex(R"((Msg\("kOpenBrushDialog"[\s\S]*?)internal="[^"]*")"),
                              "$1lone=\"sent\"");
    ASSERT_NE(rows.find("lone=\"sent\""), std::string::npos);
    std::ofstream(scripts / "messages.py") << rows;
    const std::string copied =
        "python3 \"" + (scripts / "make_messages.py").string() + "\" \"" + root.string() + "\" --check 2>&1";
    std::string marked;
    if (FILE* pipe = popen(copied.c_str(), "r")) {
        char chunk[512];
        while (fgets(chunk, sizeof chunk, pipe))
            marked += chunk;
        EXPECT_NE(pclose(pipe), 0);
    }
    EXPECT_NE(marked.find("brush_msg::kOpenBrushDialog: its row says lone=\"sent\", but it is nowhere now"),
              std::string::npos)
        << marked.substr(0, 2000);
    fs::remove_all(root);
}

// What compiles: a typed send takes the row's payload kind (or one derived from it), a message without a
// payload takes none, and a plain pair or an untyped message has no typed send at all.
template <class Message, class Data>
concept SendsWith = requires(VoActionHandler& handler, const Message& message, Data& data) {
    handler.Send(message, data);
};
template <class Message>
concept SendsBare = requires(VoActionHandler& handler, const Message& message) {
    handler.Send(message);
};

using Fraction = decltype(progress_msg::kFraction);
using End = decltype(progress_msg::kEnd);
static_assert(SendsWith<Fraction, VoFloatActionData>);
static_assert(!SendsWith<Fraction, VoBoolActionData>);
static_assert(!SendsWith<Fraction, VoActionData>);
static_assert(!SendsBare<Fraction>);
static_assert(SendsBare<End>);
static_assert(!SendsWith<End, VoFloatActionData>);
// VoBoolValueActionData is a VoBoolActionData.
static_assert(SendsWith<decltype(docview_msg::kNeedsRender), VoBoolValueActionData>);
static_assert(!SendsWith<VoMessage, VoFloatActionData>);
static_assert(!SendsBare<VoMessage>);

TEST(MessageTable, AReceiverGetsTheRowsPayloadAndNothingElse) {
    VoActionHandler handler;
    int owner = 0;
    std::vector<float> fractions;
    void* fractionSender = nullptr;
    handler.Receive(&owner, progress_msg::kFraction, [&](void* sender, VoFloatActionData& data) {
        fractionSender = sender;
        fractions.push_back(data.GetValue());
    });
    int ends = 0;
    handler.Receive(&owner, progress_msg::kEnd, [&](void*) { ++ends; });

    const struct {
        VoMessage message;
        VoActionData* payload;
    } sends[] = {
        {progress_msg::kFraction, new VoFloatActionData(0.25f)},
        // Another kind on the same pair (an interface file may send one) is not handed on.
        {progress_msg::kFraction, new VoBoolActionData(true)},
        {progress_msg::kFraction, nullptr},
        {progress_msg::kEnd, nullptr},
        {progress_msg::kEnd, new VoFloatActionData(3.0f)},
        {progress_msg::kBegin, new VoFloatActionData(9.0f)},
    };
    for (const auto& send : sends) {
        VoSmartPtr<VoActionData> held(send.payload);
        handler.SendAction(send.message, send.payload);
    }
    EXPECT_EQ(fractions, std::vector<float>{0.25f});
    EXPECT_EQ(ends, 2);

    int sender = 0;
    VoFloatActionData half(0.5f);
    handler.SendFrom(&sender, progress_msg::kFraction, half);
    handler.SendFrom(&sender, progress_msg::kEnd);
    EXPECT_EQ(fractions, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(fractionSender, &sender);
    EXPECT_EQ(ends, 3);

    // No answer was given: asking the pair's value gets none.
    EXPECT_EQ(handler.RequestData(progress_msg::kFraction).Get(), nullptr);

    handler.RemoveRecipient(&owner, progress_msg::kFraction);
    handler.Send(progress_msg::kFraction, half);
    handler.Send(progress_msg::kEnd);
    EXPECT_EQ(fractions, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(ends, 4);
}

TEST(MessageTable, AReceiverWithAnAnswerAnswersInTheRowsPayload) {
    VoActionHandler handler;
    int owner = 0;
    float speed = 50.0f;
    handler.Receive(
        &owner, progress_msg::kFraction, [&](void*, VoFloatActionData& data) { speed = data.GetValue(); },
        [&] { return VoSmartPtr<VoFloatActionData>(new VoFloatActionData(speed * 2.0f)); });
    VoFloatActionData set(12.5f);
    handler.Send(progress_msg::kFraction, set);
    const VoSmartPtr<VoActionData> answer = handler.RequestData(progress_msg::kFraction);
    auto* value = dynamic_cast<VoFloatActionData*>(answer.Get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), 25.0f);
    EXPECT_EQ(answer->GetOwner(), &owner);
    handler.RemoveRecipient(&owner, progress_msg::kFraction);
    EXPECT_EQ(handler.RequestData(progress_msg::kFraction).Get(), nullptr);
}

}  // namespace
