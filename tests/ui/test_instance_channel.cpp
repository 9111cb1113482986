#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <vector>

#include "ui/services/instance_channel.h"
#include "ui/services/instance_start.h"
#include "ui/services/second_starts.h"
#include "ui/services/single_instance.h"

namespace {

using pigmix::InstanceChannel;
using Decoded = InstanceChannel::Decoded;

QString u(const char* text) { return QString::fromUtf8(text); }

// The socket file is named after this, with ".socket" added, inside the folder passed along with
// it.
const QString kName = QStringLiteral("pigmix");

// A message put together by hand, so that the decoder is tried against bytes it did not make.
QByteArray message(char version, char flags, quint16 count, const QList<QByteArray>& paths) {
    // The layout is one byte of version, one of flags, a 16-bit count and then, for each path, a
    // 32-bit length and its bytes, with numbers in big-endian order. Version 1, flag 1 and the
    // path "/a" give 01 01 00 01 00 00 00 02 2F 61. The count is passed separately so that it can
    // disagree with the list.
    QByteArray out;
    out.append(version).append(flags);
    char number[4];
    qToBigEndian<quint16>(count, number);
    out.append(number, 2);
    for (const QByteArray& path : paths) {
        qToBigEndian<quint32>(quint32(path.size()), number);
        out.append(number, 4).append(path);
    }
    return out;
}

// The second start runs beside the event loop of the first, as two processes would.
std::future<bool> sendLater(const QString& folder, const QStringList& files) {
    // The arguments are captured by value because the thread may outlive this call. The future
    // waits for its thread when destroyed, so finish() should collect it while events are still
    // being processed.
    return std::async(std::launch::async,
                      [folder, files] { return InstanceChannel::send(kName, folder, files); });
}

// Waits in slices of 10 ms with event processing in between. Calling get() straight away would
// block the thread that the listening channel needs for its answer.
bool finish(std::future<bool>& sent) {
    while (sent.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return sent.get();
}

// What a killed instance leaves: a socket file that nobody listens on.
void leaveStaleSocket(const QString& path) {
    // Binding creates the socket file and closing the descriptor does not remove it. As listen()
    // is never called, a later connection is refused although the file is there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed because the copy below does not include the terminating zero of the path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(InstanceProtocol, MessagesGoAndComeBackWholeAndOnlyWhenComplete) {
    const QStringList files{u("/tmp/a.csv"), u("/home/太郎/色 リスト.csv")};
    const QByteArray bytes = InstanceChannel::encodeMessage(files, true);
    ASSERT_FALSE(bytes.isEmpty());
    // Comparing with the handmade bytes pins the format itself. A round trip alone would also pass
    // if encoder and decoder shared the same mistake.
    EXPECT_EQ(bytes, message(1, 1, 2, {"/tmp/a.csv", u("/home/太郎/色 リスト.csv").toUtf8()}));
    QStringList got;
    bool raise = false;
    // Tries each length short of the whole, including none at all. An incomplete message must
    // leave the buffer as it was, so that the receiver can append what comes next and try again.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        QByteArray part = bytes.left(cut);
        EXPECT_EQ(InstanceChannel::decodeMessage(part, got, raise), Decoded::Incomplete) << cut;
        EXPECT_EQ(part.size(), cut);
    }
    // Two in a row: each is taken off the front in turn.
    QByteArray two = bytes + InstanceChannel::encodeMessage({}, false);
    ASSERT_EQ(InstanceChannel::decodeMessage(two, got, raise), Decoded::Message);
    EXPECT_EQ(got, files);
    EXPECT_TRUE(raise);
    ASSERT_EQ(InstanceChannel::decodeMessage(two, got, raise), Decoded::Message);
    // The list is replaced and not added to: it still held two files from the message before.
    EXPECT_TRUE(got.isEmpty());
    EXPECT_FALSE(raise);
    EXPECT_TRUE(two.isEmpty());
}

TEST(InstanceProtocol, GarbageIsRefused) {
    const QByteArray longest(InstanceChannel::kMaxPathBytes, 'a');
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Each handmade message is meant to break a single rule, and all must give Bad and not
    // Incomplete. The one with too many files has no paths after its header, so the count alone
    // must be enough to refuse it. The path with a NUL is given its length of 4, since a plain
    // literal would end at the zero byte. The text fails at its first byte, which is not version
    // 1.
    const Case cases[] = {
        {"another version", message(2, 0, 0, {})},
        {"unknown flag", message(1, 2, 0, {})},
        {"too many files", message(1, 0, InstanceChannel::kMaxFilesPerMessage + 1, {})},
        {"empty path", message(1, 0, 1, {""})},
        {"relative path", message(1, 0, 1, {"a.csv"})},
        {"NUL in a path", message(1, 0, 1, {QByteArray("/a\0b", 4)})},
        {"not UTF-8", message(1, 0, 1, {"/a\xff.csv"})},
        {"path too long", message(1, 0, 1, {"/" + longest})},
        {"text", QByteArray("GET / HTTP/1.0\r\n")},
    };
    for (const Case& c : cases) {
        QByteArray buffer = c.bytes;
        QStringList files;
        bool raise = false;
        EXPECT_EQ(InstanceChannel::decodeMessage(buffer, files, raise), Decoded::Bad) << c.what;
        EXPECT_TRUE(files.isEmpty()) << c.what;
    }
    // The sender will not make what the receiver refuses.
    EXPECT_TRUE(InstanceChannel::encodeMessage({u("a.csv")}, false).isEmpty());
    EXPECT_TRUE(InstanceChannel::encodeMessage({u("/") + QString(longest)}, false).isEmpty());
    // At most 4095 letters and the slash, 4096 bytes in all, are accepted, while the line above
    // goes one byte over kMaxPathBytes.
    EXPECT_FALSE(
        InstanceChannel::encodeMessage({u("/") + QString(longest.left(4095))}, false).isEmpty());
}

class InstanceChannelTest : public ::testing::Test {
  protected:
    // A folder of its own for each test keeps the sockets apart, and it is removed together with
    // what is left in it.
    QTemporaryDir folder_;
};

TEST_F(InstanceChannelTest, FilesReachTheRunningInstanceWhichComesForward) {
    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    EXPECT_EQ(channel.socketPath(), folder_.filePath(u("pigmix.socket")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(channel.socketPath()).constData(), &info), 0);
    // The mask picks the permissions of group and others. Mode 0600 gives 0 and passes, 0755 gives
    // 055 and fails.
    EXPECT_EQ(info.st_mode & 077, 0u) << "others may reach the socket";

    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    QSignalSpy raise(&channel, &InstanceChannel::raiseRequested);
    const QStringList sent{u("/tmp/one.csv"), u("/tmp/二.csv")};
    auto delivered = sendLater(folder_.path(), sent);
    EXPECT_TRUE(finish(delivered));
    // The signal may already have arrived while finish() processed events. wait() returns true
    // only for a new one, so the count is looked at first.
    ASSERT_TRUE(files.count() == 1 || files.wait());
    EXPECT_EQ(files.at(0).at(0).toStringList(), sent);
    ASSERT_TRUE(raise.count() == 1 || raise.wait());
}

TEST_F(InstanceChannelTest, ManyFilesGoInSeveralMessagesInOrder) {
    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    QSignalSpy raise(&channel, &InstanceChannel::raiseRequested);
    QStringList sent;
    // Twice the limit and 5 more makes three messages: two full ones and one with 5 files.
    for (int i = 0; i < InstanceChannel::kMaxFilesPerMessage * 2 + 5; ++i)
        sent.append(u("/tmp/list%1.csv").arg(i));
    auto delivered = sendLater(folder_.path(), sent);
    EXPECT_TRUE(finish(delivered));
    while (files.count() < 3) ASSERT_TRUE(files.wait());
    QStringList got;
    for (const QList<QVariant>& call : files) got += call.at(0).toStringList();
    EXPECT_EQ(got, sent);
    // Gives a surplus request a chance to arrive before the count. The window should be raised
    // once for the whole delivery, not once per message.
    QCoreApplication::processEvents();
    EXPECT_EQ(raise.count(), 1);
}

TEST_F(InstanceChannelTest, NothingListeningMeansNotDelivered) {
    // First there is no socket file at all, then one that nobody listens on. Both must count as
    // not delivered.
    EXPECT_FALSE(InstanceChannel::send(kName, folder_.path(), {u("/tmp/a.csv")}));
    leaveStaleSocket(folder_.filePath(u("pigmix.socket")));
    EXPECT_FALSE(InstanceChannel::send(kName, folder_.path(), {u("/tmp/a.csv")}));
    // Not even tried: a relative path is not taken.
    InstanceChannel channel(kName, folder_.path());
    // With a listener present, the path is the only reason left for the failure.
    ASSERT_TRUE(channel.listen());
    EXPECT_FALSE(InstanceChannel::send(kName, folder_.path(), {u("a.csv")}));
}

TEST_F(InstanceChannelTest, AStaleSocketIsReplacedButALiveOneIsNotTakenOver) {
    leaveStaleSocket(folder_.filePath(u("pigmix.socket")));
    InstanceChannel first(kName, folder_.path());
    ASSERT_TRUE(first.listen());

    InstanceChannel second(kName, folder_.path());
    // The failed attempt must also leave the socket file of the first channel in place, which the
    // delivery below proves.
    EXPECT_FALSE(second.listen());
    QSignalSpy files(&first, &InstanceChannel::filesReceived);
    auto delivered = sendLater(folder_.path(), {u("/tmp/a.csv")});
    EXPECT_TRUE(finish(delivered));
    ASSERT_TRUE(files.count() == 1 || files.wait());

    // Something that is not a socket is never removed.
    QTemporaryDir other;
    QFile plain(other.filePath(u("pigmix.socket")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    InstanceChannel third(kName, other.path());
    EXPECT_FALSE(third.listen());
    EXPECT_TRUE(QFile::exists(plain.fileName()));
}

TEST_F(InstanceChannelTest, GarbageIsAnsweredWithRefusalAndTheConnectionClosed) {
    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    QSignalSpy raise(&channel, &InstanceChannel::raiseRequested);
    const QString path = channel.socketPath();
    // The socket is created inside the thread because a QLocalSocket has to be used in the thread
    // it belongs to.
    auto answer = std::async(std::launch::async, [path] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000)) return QByteArray("no connection");
        // A bad message and a good one go out together. The good one asks to come forward, so a
        // raise count of 0 at the end shows that nothing after the bad one was acted on.
        socket.write(message(1, 1, 1, {"relative.csv"}) + message(1, 1, 0, {}));
        socket.waitForBytesWritten(5000);
        QByteArray got;
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000))
            got += socket.readAll();
        // Picks up bytes that arrived together with the disconnection, after which the loop no
        // longer runs.
        got += socket.readAll();
        return got;
    });
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    // Exactly one byte comes back, so the second message got no answer of its own.
    EXPECT_EQ(answer.get(), QByteArray(1, InstanceChannel::kRefused));
    QCoreApplication::processEvents();
    EXPECT_EQ(files.count(), 0);
    EXPECT_EQ(raise.count(), 0);
}

TEST_F(InstanceChannelTest, ASecondProcessHandsOverItsFiles) {
    const QString helper = QStringLiteral(PIGMIX_INSTANCE_SEND_PATH);
    QProcess alone;
    alone.start(helper, {folder_.path(), u("/tmp/a.csv")});
    // A plain blocking wait is enough here, since no channel in this process has to answer.
    ASSERT_TRUE(alone.waitForFinished(30000));
    EXPECT_EQ(alone.exitCode(), 1) << "delivered with nothing listening";

    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    QSignalSpy raise(&channel, &InstanceChannel::raiseRequested);
    QProcess second;
    second.start(helper, {folder_.path(), u("/tmp/a.csv"), u("/tmp/色.csv")});
    // The channel lives in this process, so its events must be processed while the helper runs.
    // The short wait keeps the loop from spinning and updates the process state.
    while (second.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents();
        second.waitForFinished(10);
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(files.count() == 1 || files.wait());
    EXPECT_EQ(files.at(0).at(0).toStringList(), (QStringList{u("/tmp/a.csv"), u("/tmp/色.csv")}));
    ASSERT_TRUE(raise.count() == 1 || raise.wait());
}

// A raw connection to the channel that sends `bytes` and then nothing: a stalled sender.
int stalledConnection(const QString& path, const QByteArray& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::write(fd, bytes.constData(), bytes.size()) != bytes.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the channel has hung up on `fd`: the end of the stream, or a reset.
bool hungUp(int fd) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST_F(InstanceChannelTest, ASenderThatSendsNothingWholeIsHungUpOnAfterTwoSeconds) {
    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    // Half a header, and a whole message followed by half of the next.
    const QByteArray whole = InstanceChannel::encodeMessage({u("/tmp/a.csv")}, false);
    const int half = stalledConnection(channel.socketPath(), whole.left(3));
    const int oneAndAHalf = stalledConnection(channel.socketPath(), whole + whole.left(7));
    ASSERT_GE(half, 0);
    ASSERT_GE(oneAndAHalf, 0);
    QElapsedTimer since;
    since.start();
    QDeadlineTimer patience(30000);
    while (!(hungUp(half) && hungUp(oneAndAHalf)) && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(hungUp(half) && hungUp(oneAndAHalf)) << "still open after 30 s";
    EXPECT_GE(since.elapsed(), InstanceChannel::kIdleMs - 100) << "hung up on too early";
    QCoreApplication::processEvents();
    EXPECT_EQ(channel.connectionCount(), 0);
    // The whole message was taken all the same.
    EXPECT_EQ(files.count(), 1);
    ::close(half);
    ::close(oneAndAHalf);
}

TEST_F(InstanceChannelTest, AFloodOfStalledSendersHoldsAFewDozenAndKeepsNoSecondStartOut) {
    InstanceChannel channel(kName, folder_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    // Connected from a thread of their own, while the event loop takes them here.
    const QString path = channel.socketPath();
    auto flood = std::async(std::launch::async, [path] {
        std::vector<int> fds;
        for (int i = 0; i < 300; ++i) {
            const int fd = stalledConnection(path, QByteArray(1, InstanceChannel::kProtocolVersion));
            if (fd >= 0) fds.push_back(fd);
        }
        return fds;
    });
    int most = 0;
    while (flood.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        most = std::max(most, channel.connectionCount());
    }
    const std::vector<int> stalled = flood.get();
    EXPECT_GT(stalled.size(), std::size_t(InstanceChannel::kMaxConnections));
    // A second start meanwhile, trying again as it does, is let in once stalled ones go.
    auto again = std::async(std::launch::async, [this] {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (InstanceChannel::handOver(kName, folder_.path(), {u("/tmp/b.csv")}, deadline) ==
                InstanceChannel::HandOver::Delivered)
                return true;
            QThread::msleep(20);
        }
        return false;
    });
    while (again.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        most = std::max(most, channel.connectionCount());
    }
    EXPECT_TRUE(again.get());
    EXPECT_LE(most, InstanceChannel::kMaxConnections);
    QStringList got;
    QDeadlineTimer patience(30000);
    while (!got.contains(u("/tmp/b.csv")) && !patience.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        got.clear();
        for (const QList<QVariant>& call : files) got += call.at(0).toStringList();
    }
    EXPECT_TRUE(got.contains(u("/tmp/b.csv")));
    // And every stalled one is gone in the end.
    while (channel.connectionCount() > 0 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(channel.connectionCount(), 0);
    for (const int fd : stalled) ::close(fd);
}

// ---- A start that finds the token taken ----------------------------------------------------

using pigmix::InstanceStart;
using pigmix::SingleInstanceLock;

// The start runs beside this thread's event loop, where the holder is.
InstanceStart::Outcome startBeside(const QString& folder, const QStringList& files, int waitMs,
                                   QStringList* kept = nullptr) {
    auto start = std::async(std::launch::async, [=] {
        const InstanceStart instance(kName, files, folder, waitMs);
        if (kept) *kept = instance.files();
        return instance.outcome();
    });
    while (start.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return start.get();
}

TEST_F(InstanceChannelTest, ASecondStartWaitsForTheHolderToListen) {
    auto holder = std::make_unique<SingleInstanceLock>(kName, folder_.path());
    ASSERT_TRUE(holder->acquired());
    InstanceChannel channel(kName, folder_.path());
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    // The holder takes a while before it listens, as one starting up on a busy machine.
    QTimer::singleShot(300, &channel, [&channel] { channel.listen(); });
    EXPECT_EQ(startBeside(folder_.path(), {u("/tmp/a.csv")}, 30000),
              InstanceStart::Outcome::HandedOver);
    ASSERT_TRUE(files.count() == 1 || files.wait());
    EXPECT_EQ(files.at(0).at(0).toStringList(), QStringList{u("/tmp/a.csv")});
    // Without files there is nothing to wait for.
    EXPECT_EQ(startBeside(folder_.path(), {}, 30000), InstanceStart::Outcome::AlreadyRunning);
}

TEST_F(InstanceChannelTest, ASecondStartTakesTheTokenWhenTheHolderEndsUnheard) {
    auto holder = std::make_unique<SingleInstanceLock>(kName, folder_.path());
    ASSERT_TRUE(holder->acquired());
    QTimer::singleShot(300, [&holder] { holder.reset(); });
    QStringList kept;
    EXPECT_EQ(startBeside(folder_.path(), {u("/tmp/a.csv")}, 30000, &kept),
              InstanceStart::Outcome::Runs);
    EXPECT_EQ(kept, QStringList{u("/tmp/a.csv")});
}

TEST_F(InstanceChannelTest, ASecondStartGivesUpOnAHolderThatNeverListens) {
    SingleInstanceLock holder(kName, folder_.path());
    ASSERT_TRUE(holder.acquired());
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(startBeside(folder_.path(), {u("/tmp/a.csv")}, 300),
              InstanceStart::Outcome::NotHandedOver);
    EXPECT_GE(took.elapsed(), 300);
}

// ---- The running instance's side -------------------------------------------------------------

TEST_F(InstanceChannelTest, SecondStartsAreAnsweredWhileThisThreadIsBusyAndOpenOnDelivery) {
    pigmix::SecondStarts starts(kName, folder_.path());
    ASSERT_TRUE(starts.isListening());
    // This thread takes no event meanwhile, as during a slow sync or a question's set-up.
    auto sent = std::async(std::launch::async, [this] {
        return InstanceChannel::handOver(kName, folder_.path(), {u("/tmp/a.csv")},
                                         QDeadlineTimer(30000));
    });
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(sent.get(), InstanceChannel::HandOver::Delivered);

    // Kept until delivery, then opened in the order they came; later ones go straight there.
    QCoreApplication::processEvents();
    QList<QStringList> opened;
    int raised = 0;
    QObject context;
    starts.deliver(
        &context, [&opened](const QStringList& files) { opened.append(files); },
        [&raised] { ++raised; });
    // The answer is given on the channel's thread before the files are passed to this one: on a
    // busy machine they may come a moment after delivery began, and then go straight through.
    QDeadlineTimer handed(30000);
    while ((opened.isEmpty() || raised == 0) && !handed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(opened, QList<QStringList>{QStringList{u("/tmp/a.csv")}});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(InstanceChannel::send(kName, folder_.path(), {u("/tmp/b.csv")}));
    QDeadlineTimer patience(30000);
    while (opened.size() < 2 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QStringList{u("/tmp/b.csv")});

    // At the end nobody is answered: a second start then waits for the token instead.
    starts.stopListening();
    EXPECT_FALSE(starts.isListening());
    EXPECT_EQ(InstanceChannel::handOver(kName, folder_.path(), {u("/tmp/c.csv")},
                                        QDeadlineTimer(1000)),
              InstanceChannel::HandOver::NoAnswer);
}

}  // namespace
