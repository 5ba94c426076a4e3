// The progress window and the choice of engine for a file no engine recognises.
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/EngineQuestionDialog.h"
#include "app/ProgressAnimation.h"
#include "app/ProgressWindow.h"
#include "AppTestSupport.h"
#include "core/EngineBinding.h"
#include "platform/BlockingCall.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

using ProgressWindowTest = OperationWindowsTest;

TEST_F(ProgressWindowTest, ShowsTheActionWhileTheOperationRunsAndHidesAfter)
{
    bool ran = false;
    runWithProgress("Converting file", [&](const OperationContext&) {
        ran = true;
        EXPECT_TRUE(Processfrm->isVisible());
        EXPECT_EQ(Processfrm->lblAction->text(), "Converting file");
        EXPECT_EQ(Processfrm->windowTitle(), "Please wait.");
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Processfrm->isVisible());
}

TEST_F(ProgressWindowTest, HidesAlsoWhenTheOperationRaisesAndPassesTheErrorOn)
{
    EXPECT_THROW(runWithProgress("Encrypting file",
                                 [](const OperationContext&) { throw std::runtime_error("engine"); }),
                 std::runtime_error);
    EXPECT_FALSE(Processfrm->isVisible());
}

TEST_F(ProgressWindowTest, CannotBeClosedByTheUser)
{
    const Qt::WindowFlags flags = Processfrm->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    runWithProgress("Decrypting file", [](const OperationContext&) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(Processfrm, &escape);
        EXPECT_TRUE(Processfrm->isVisible()) << "Escape hid the progress window";
    });
}

TEST_F(ProgressWindowTest, EngineCallsRunOffThisThreadWhileTheWindowIsAlive)
{
    // What this thread does while a call blocks: the animation's frames it paints.
    std::set<int> frames;
    QTimer sampler;
    sampler.setInterval(20);
    QObject::connect(&sampler, &QTimer::timeout, [&] { frames.insert(Processfrm->Animate1->frame()); });
    sampler.start();
    std::thread::id callThread;
    std::vector<int> order;
    runWithProgress("Encrypting file", [&](const OperationContext& context) {
        EXPECT_TRUE(Processfrm->isModal()) << "the other windows would take input";
        order.push_back(1);
        ASSERT_NE(context.runner, nullptr);
        context.runner->run([&] {
            callThread = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            order.push_back(2);
        });
        order.push_back(3);
    });
    EXPECT_NE(callThread, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "the steps keep their order";
    EXPECT_GE(frames.size(), 3u) << "the animation stood still during the call";

    // An engine's error reaches the operation on its own thread, and the window still goes.
    bool after = false;
    EXPECT_THROW(runWithProgress("Decrypting file",
                                 [&](const OperationContext& context) {
                                     context.runner->run([] { throw std::runtime_error("engine"); });
                                     after = true;
                                 }),
                 std::runtime_error);
    EXPECT_FALSE(after);
    EXPECT_FALSE(Processfrm->isVisible());

    // The fraction the engine reports from its thread shows under the animation.
    const std::string path = file("film.mkv");
    writeFile(path, std::string(3 << 20, 'x'));
    for (int round = 0; round < 2; ++round) {
        runWithProgress("Encrypting file", [&](const OperationContext& context) {
            EXPECT_EQ(Processfrm->lblDone->text(), "") << "a fraction left from the last operation";
            ModeEngine(context.withMode(128)).encryptFile(path, "pw");
            QCoreApplication::processEvents();
            EXPECT_EQ(Processfrm->lblDone->text(), "100%");
            EXPECT_TRUE(Processfrm->lblDone->isVisible());
            EXPECT_LT(Processfrm->lblDone->y(), Processfrm->Bevel1->y()) << "not under the animation";
        });
    }

    // Outside the window's operations a call runs where it is made.
    EXPECT_EQ(processContext().runner, nullptr);
    EXPECT_EQ(processContext().progress, nullptr);
}

TEST_F(ProgressWindowTest, StepsAsideForAMessageAndComesBack)
{
    // Every kind of question, not only message boxes: each is seen with the window away.
    struct Watch : platform::ScriptedDialogs {
        std::vector<bool> hidden;
        platform::Answer show(const platform::Message& message) override
        {
            hidden.push_back(!Processfrm->isVisible());
            return ScriptedDialogs::show(message);
        }
        platform::FileAnswer askFile(const platform::FileQuestion& question) override
        {
            hidden.push_back(!Processfrm->isVisible());
            return ScriptedDialogs::askFile(question);
        }
        std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                      const std::string& filter) override
        {
            hidden.push_back(!Processfrm->isVisible());
            return ScriptedDialogs::chooseExistingFile(owner, title, filter);
        }
    } watch;
    const platform::ScopedDialogs scoped(watch);
    runWithProgress("Checking Encryption state", [](const OperationContext& context) {
        context.asker.ask(platform::MessageKind::Error, platform::Buttons::Ok, "refused");
        EXPECT_TRUE(Processfrm->isVisible());
        context.asker.askFile(platform::FileQuestion{});
        context.asker.chooseExistingFile(nullptr, "File to Export", "All files|*.*");
        EXPECT_TRUE(Processfrm->isVisible());
    });
    EXPECT_EQ(watch.hidden, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(watch.openTitles(), std::vector<std::string>{"File to Export"});
}

// The choice window: what each way of leaving it means.
struct Choice {
    const char* what;
    int index;  // -1: leave the selection as shown
    bool pressOk;
    int expectedMode;
};

class ChoiceTest : public OperationWindowsTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(ChoiceTest, GivesTheModeOfTheChosenEngine)
{
    const Choice c = GetParam();
    whenShown<TResolveAmbigfrm>("ResolveAmbigfrm", [c](TResolveAmbigfrm* w) {
        EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
        EXPECT_FALSE(w->ComboBox1->isEditable());
        if (c.index >= 0) w->ComboBox1->setCurrentIndex(c.index);
        (c.pressOk ? w->BitBtn1 : w->BitBtn2)->click();
    });
    EXPECT_EQ(askFileEngine(nullptr), c.expectedMode) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Answers, ChoiceTest,
                         ::testing::Values(Choice{"OK unchanged", -1, true, 0}, Choice{"not encrypted", 0, true, 0},
                                           Choice{"128-bit", 1, true, 128}, Choice{"25-bit", 2, true, 25},
                                           Choice{"cancelled after choosing", 2, false, 0}),
                         quarda::test::DescribedBy<&Choice::what>());

TEST_F(ProgressWindowTest, ChoiceStartsAtNotEncryptedEachTimeItShows)
{
    TResolveAmbigfrm window;
    whenShown<TResolveAmbigfrm>("ResolveAmbigfrm", [](TResolveAmbigfrm* w) {
        w->ComboBox1->setCurrentIndex(2);
        w->BitBtn1->click();
    });
    window.exec();
    whenShown<TResolveAmbigfrm>("ResolveAmbigfrm", [](TResolveAmbigfrm* w) {
        EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
        w->BitBtn2->click();
    });
    window.exec();
}

}  // namespace
}  // namespace quarda::test
