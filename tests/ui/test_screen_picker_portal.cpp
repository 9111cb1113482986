// The screen picker under Wayland, against a stand-in for the desktop portal on a private
// session bus started for these tests.
#ifdef PIGMIX_HAVE_DBUS

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/color.h"
#include "ui/controls/screen_picker.h"

using pigmix::ScreenPicker;

namespace {

// Answers PickColor as the portal does: a request object path made of the caller's name and
// its handle_token, then a Response signal on that path.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  public:
    explicit FakePortal(QDBusConnection bus) : bus_(bus) {}

    // The answer the next request gets: 0 goes with a colour in results, 1 stands for a dialog the
    // user dismissed.
    uint response = 0;
    QVariantMap results;
    int calls = 0;

  public slots:
    // Qt fills in the trailing QDBusMessage itself; it is not part of the D-Bus signature, so
    // callers send just the string and the options.
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options,
                              const QDBusMessage& message) {
        ++calls;
        // A unique bus name such as :1.42 loses its colon and becomes 1_42, since neither colons
        // nor dots may appear in an object path. The picker can work out the same path from its
        // own name and token.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // The timer lets the method reply go out first, with the Response signal following from
        // the event loop. The response and results are read when it fires, and with this as
        // context it does not fire on a deleted portal.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            bus_.send(signal);
        });
        return QDBusObjectPath(path);
    }

  private:
    QDBusConnection bus_;
};

// Packs three doubles into one D-Bus structure, the form in which the portal delivers a colour.
// Values are not checked, so tests can send components out of range.
QVariant colorResult(double r, double g, double b) {
    QDBusArgument argument;
    argument.beginStructure();
    argument << r << g << b;
    argument.endStructure();
    return QVariant::fromValue(argument);
}

class ScreenPickerPortalTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon = new QProcess;
        // Without forking, the daemon remains the process that QProcess can kill later, and it
        // prints its address to standard output, where it is read below.
        daemon->start(QStringLiteral(PIGMIX_DBUS_DAEMON),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        // On failure the address stays empty, which makes SetUp() skip each test instead of
        // failing it.
        if (!daemon->waitForReadyRead(5000)) return;
        address = QString::fromUtf8(daemon->readLine()).trimmed();
        // The picker talks over the session bus; it is first opened here, after this is set.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        daemon->kill();
        // The process must have ended before its QProcess is deleted.
        daemon->waitForFinished();
        delete daemon;
        daemon = nullptr;
    }

    void SetUp() override {
        if (address.isEmpty() || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no private session bus";
        // The portal gets its own named connection, so the picker on the session bus talks to it
        // as to another program. Later tests get the same connection back under this name, since
        // it stays open until the suite ends.
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-portal"));
        portal = std::make_unique<FakePortal>(bus);
        // The object is exported before the service name is claimed, so a caller that sees the
        // name finds something to answer it.
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                       portal.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        // Makes the picker take the portal route whatever platform the tests run on.
        picker.setPlatformName(QStringLiteral("wayland"));
    }
    void TearDown() override {
        QDBusConnection bus(QStringLiteral("fake-portal"));
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }

    // Until the picker has heard back.
    void waitForAnswer() {
        // Waits at most about two seconds, 100 rounds of 20 ms. qWait() runs the event loop, which
        // both the portal's timer and the D-Bus messages need. A timeout is not reported here but
        // shows in the signal counts of the test.
        for (int i = 0; i < 100 && picker.isActive(); ++i) QTest::qWait(20);
    }

    static inline QProcess* daemon = nullptr;
    static inline QString address;
    std::unique_ptr<FakePortal> portal;
    ScreenPicker picker;
    QSignalSpy pickedSpy{&picker, &ScreenPicker::picked};
    QSignalSpy cancelledSpy{&picker, &ScreenPicker::cancelled};
    QSignalSpy unavailableSpy{&picker, &ScreenPicker::unavailable};
};

TEST_F(ScreenPickerPortalTest, TakesThePortalsColour) {
    // The fractions must come back as exactly 60, 141 and 188, so the conversion to 8 bits may not
    // lose a step by cutting off.
    portal->results = {
        {QStringLiteral("color"), colorResult(60 / 255.0, 141 / 255.0, 188 / 255.0)}};
    picker.start();
    // The request is asynchronous: start() returns with the pick still open.
    EXPECT_TRUE(picker.isActive());
    waitForAnswer();
    EXPECT_EQ(portal->calls, 1);
    ASSERT_EQ(pickedSpy.count(), 1);
    EXPECT_EQ(pickedSpy.at(0).at(0).value<pigmix::ColorValue>(), pigmix::makeColor(60, 141, 188));
    EXPECT_EQ(unavailableSpy.count(), 0);
}

TEST_F(ScreenPickerPortalTest, DismissedPortalCancels) {
    portal->response = 1;
    picker.start();
    waitForAnswer();
    EXPECT_EQ(cancelledSpy.count(), 1);
    EXPECT_EQ(pickedSpy.count(), 0);
}

// A colour outside 0 … 1, or none at all, is not taken as some colour.
TEST_F(ScreenPickerPortalTest, AnswerWithoutAUsableColourFails) {
    // Green is out of range while red and blue are valid, so one bad component must reject the
    // whole colour, not be clamped to 255.
    portal->results = {{QStringLiteral("color"), colorResult(0.2, 1.5, 0.1)}};
    picker.start();
    waitForAnswer();
    EXPECT_EQ(pickedSpy.count(), 0);
    ASSERT_EQ(unavailableSpy.count(), 1);
    EXPECT_TRUE(
        unavailableSpy.at(0).at(0).toString().contains(QStringLiteral("デスクトップポータル")));
}

TEST_F(ScreenPickerPortalTest, NoPortalOnTheBusSaysTheScreenCannotBeRead) {
    // Frees the service name and the object path while the connection stays open. The fixture
    // calls it once more after the test, when nothing is registered any longer.
    TearDown();  // the stand-in leaves the bus
    picker.start();
    waitForAnswer();
    ASSERT_EQ(unavailableSpy.count(), 1);
    EXPECT_EQ(unavailableSpy.at(0).at(0).toString(), ScreenPicker::unavailableMessage());
}

}  // namespace

#include "test_screen_picker_portal.moc"

#endif
