// Progress of the file operations through the engines' progress interface, and a stop asked
// for by the observer: the operation then undoes its steps like after any engine failure.
#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/ProgressObserver.h"
#include "platform/WideText.h"

using namespace quarda;

namespace {

struct Report {
    std::uint64_t done, total;
};

class Recorder final : public ProgressObserver {
public:
    explicit Recorder(std::size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
    bool advance(std::uint64_t done, std::uint64_t total) override
    {
        reports.push_back({done, total});
        return reports.size() < stopAfter_;
    }
    std::vector<Report> reports;

private:
    std::size_t stopAfter_;
};

class ProgressObserverTest : public quarda::test::OperationsTest {
protected:
    OperationContext observed(int mode, ProgressObserver& observer)
    {
        OperationContext withObserver = context(mode);
        withObserver.progress = &observer;
        return withObserver;
    }

    // Several blocks of the engines' pipeline.
    const std::string contents = std::string(20 * 1024 * 1024, 'q') + "end";
};

void expectRising(const std::vector<Report>& reports)
{
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().done, 0u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].done, reports[i - 1].done);
        EXPECT_EQ(reports[i].total, reports.front().total);
    }
    EXPECT_EQ(reports.back().done, reports.back().total);
}

TEST_F(ProgressObserverTest, EncryptionAndDecryptionReportRisingProgressToTheEnd)
{
    make("big.bin", contents);
    for (const int mode : {128, 25}) {
        Recorder encrypting;
        ASSERT_TRUE(imEncryptFile(observed(mode, encrypting), path("big.bin"), "pw", "pw"));
        expectRising(encrypting.reports);
        EXPECT_GT(encrypting.reports.back().total, contents.size());  // header and tags

        const std::string encrypted = path(mode == 25 ? "big.bin.Quarda25" : "big.bin.Quarda128");
        Recorder decrypting;
        ASSERT_TRUE(imDecryptFile(observed(mode, decrypting), encrypted, "pw", RemoveMode::DeleteEncrypted, false));
        expectRising(decrypting.reports);
        EXPECT_EQ(quarda::test::readFile(path("big.bin")), contents);
    }
}

// The engine object stays in the engine set after its operation; what it does next is no
// longer that operation's, and must not reach its observer (gone by then, as a rule).
TEST_F(ProgressObserverTest, AnObserverHearsOnlyOfItsOwnOperation)
{
    make("big.bin", contents);
    Recorder first;
    ASSERT_TRUE(imEncryptFile(observed(128, first), path("big.bin"), "pw", "pw"));
    const std::size_t heard = first.reports.size();
    ASSERT_TRUE(Engine128);
    checkEngineResult(Engine128->DecryptFile(toWide(path("big.bin.Quarda128")), u"pw"), Engine128.get());
    EXPECT_EQ(first.reports.size(), heard);
    EXPECT_EQ(quarda::test::readFile(path("big.bin.Quarda128")), contents);
}

TEST_F(ProgressObserverTest, AStopLeavesEveryFileAsItWas)
{
    make("big.bin", contents);
    const std::string encrypted = makeEncrypted("other.bin", contents, 128, "pw");
    const auto before = entries();

    Recorder stopping(2);
    try {
        imEncryptFile(observed(128, stopping), path("big.bin"), "pw", "pw");
        ADD_FAILURE() << "the encryption was not stopped";
    } catch (const EngineError& e) {
        EXPECT_TRUE(isStoppedByObserver(e)) << e.what();
    }
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(quarda::test::readFile(path("big.bin")), contents);

    for (const RemoveMode removeMode : {RemoveMode::KeepEncrypted, RemoveMode::DeleteEncrypted}) {
        stopping.reports.clear();
        EXPECT_THROW(imDecryptFile(observed(128, stopping), encrypted, "pw", removeMode, false), EngineError);
        EXPECT_EQ(entries(), before) << static_cast<int>(removeMode);
    }
}

}  // namespace
