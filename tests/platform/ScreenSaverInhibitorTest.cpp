// Holding the screen through the desktop's screen-saver service, against a
// fake service on a private session bus: one Inhibit per hold, UnInhibit with
// its cookie on every way out, and silence where no bus or service is.

#include "platform/screensaver/ScreenSaverInhibitor.h"
#include "tests/platform/PrivateSessionBus.h"
#include "tests/support/QtTestApp.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::ScreenSaverInhibitor;
using testing_support::PrivateSessionBus;

const QString kReason = QStringLiteral("Playing a picture show");

/// Qt's warnings and errors while it lives.
class MessageRecorder {
public:
    MessageRecorder() {
        Messages().clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                Messages().push_back(text.toStdString());
            });
    }
    ~MessageRecorder() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    QtMessageHandler previous_;
};

class Inhibitor : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::TestApp();
        ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(bus.StartScreenSaver());
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.Address(), QStringLiteral("inhibitor-test")));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override {
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("inhibitor-test"));
    }
    std::unique_ptr<ScreenSaverInhibitor> Make() {
        return std::make_unique<ScreenSaverInhibitor>(*connection, QStringLiteral("Glimmora"),
                                                      kReason);
    }
    /// Lets queued answers arrive.
    static void Settle() {
        testing_support::WaitUntil([] { return false; }, 300);
    }

    PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> connection;
};

using Calls = std::vector<std::string>;

TEST_F(Inhibitor, OneInhibitPerHoldAndItsCookieBack) {
    auto inhibitor = Make();
    inhibitor->Hold();
    inhibitor->Hold();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return inhibitor->Active(); }, 10000));
    inhibitor->Release();
    inhibitor->Release();
    EXPECT_FALSE(inhibitor->Active());
    ASSERT_TRUE(bus.WaitForCalls(2));
    inhibitor->Hold();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return inhibitor->Active(); }, 10000));
    inhibitor.reset();
    Settle();
    EXPECT_EQ(bus.ScreenSaverCalls(),
              (Calls{"Inhibit Glimmora \"Playing a picture show\" -> 7", "UnInhibit 7",
                     "Inhibit Glimmora \"Playing a picture show\" -> 8", "UnInhibit 8"}));
}

// A release that comes before the service answered gives the hold back as
// soon as the answer is there, also when the inhibitor is gone by then.
TEST_F(Inhibitor, ReleaseBeforeTheAnswer) {
    auto inhibitor = Make();
    std::vector<bool> changes;
    QObject::connect(inhibitor.get(), &ScreenSaverInhibitor::activeChanged,
                     [&](bool active) { changes.push_back(active); });
    inhibitor->Hold();
    inhibitor->Release();
    ASSERT_TRUE(bus.WaitForCalls(2));
    EXPECT_EQ(bus.ScreenSaverCalls(),
              (Calls{"Inhibit Glimmora \"Playing a picture show\" -> 7", "UnInhibit 7"}));
    EXPECT_TRUE(changes.empty());

    inhibitor->Hold();
    inhibitor.reset(); // the destructor waits for the answer and gives it back
    EXPECT_EQ(bus.ScreenSaverCalls().size(), 4u);
    EXPECT_EQ(bus.ScreenSaverCalls().back(), "UnInhibit 8");
}

TEST_F(Inhibitor, NoServiceOnTheBusIsQuiet) {
    bus.StopScreenSaver();
    MessageRecorder recorder;
    auto inhibitor = Make();
    inhibitor->Hold();
    Settle();
    // Offscreen there is no X server to fall back on either.
    EXPECT_FALSE(inhibitor->Active());
    EXPECT_TRUE(inhibitor->Wanted());
    inhibitor->Release();
    inhibitor.reset();
    EXPECT_EQ(MessageRecorder::Messages(), Calls{});
}

TEST(InhibitorWithoutBus, NothingHappensAndNothingIsPrinted) {
    testing_support::TestApp();
    MessageRecorder recorder;
    {
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/glimm-bus"), QStringLiteral("no-bus"));
        ASSERT_FALSE(none.isConnected());
        ScreenSaverInhibitor inhibitor(none, QStringLiteral("Glimmora"), kReason);
        inhibitor.Hold();
        EXPECT_FALSE(inhibitor.Active());
        inhibitor.Release();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    EXPECT_EQ(MessageRecorder::Messages(), Calls{});
}

} // namespace
