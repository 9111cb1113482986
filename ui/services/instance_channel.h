#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace pigmix {

// How a second start hands its files to the instance that runs: a local socket beside the
// single-instance lock ("<name>.socket" in the same folder), reachable by the user alone.
//
// One connection carries one or more messages; each is answered by one byte, kAccepted or
// kRefused (after which the instance hangs up). A message is
//   version (1 byte, kProtocolVersion), flags (1 byte: kRaiseFlag, other bits zero),
//   file count (2 bytes, big-endian, at most kMaxFilesPerMessage),
//   then per file its length (4 bytes, big-endian, 1 to kMaxPathBytes) and its UTF-8 bytes,
// every file an absolute path without NUL characters.
//
// The instance holds at most kMaxConnections connections at once, refusing more by hanging up
// at once, and hangs up on one that has sent no whole message for kIdleMs: a sender that
// stalls, or a flood of them, can neither keep the others out for long nor use up its files.
class InstanceChannel : public QObject {
    Q_OBJECT

  public:
    static constexpr char kProtocolVersion = 1;
    static constexpr char kRaiseFlag = 1;
    static constexpr char kAccepted = 0x06;
    static constexpr char kRefused = 0x15;
    static constexpr int kMaxFilesPerMessage = 1000;
    static constexpr int kMaxPathBytes = 4096;
    static constexpr int kMaxConnections = 32;
    static constexpr int kIdleMs = 2000;

    // `name` and `folder` as the SingleInstanceLock has them ("pigmix", default the runtime
    // folder).
    explicit InstanceChannel(const QString& name, const QString& folder = QString(),
                             QObject* parent = nullptr);
    ~InstanceChannel() override;

    QString socketPath() const { return path_; }

    // Starts listening. Call it only while holding the lock of the same name and folder: a
    // socket file that no instance answers on is then one left by an instance that was killed,
    // and is replaced; one that answers is left alone and listen() fails. The program runs on
    // without the channel when it fails. Messages are taken in the event loop.
    bool listen();
    bool isListening() const;
    // The connections held open now.
    int connectionCount() const { return connections_; }

    enum class HandOver {
        Delivered,  // the instance accepted every file
        NoAnswer,   // nothing listens, or it hung up or did not answer in time: worth another try
        Refused,    // it refused a message, or a file is not an absolute path it would take
    };
    // The second start's side: hands `files` (absolute paths) to the instance listening for
    // `name` in `folder` and asks it to come forward. Blocks until `deadline` at most. The files
    // the instance accepted before a NoAnswer, the first ones of `files`, are counted in
    // `accepted` where given.
    static HandOver handOver(const QString& name, const QString& folder, const QStringList& files,
                             QDeadlineTimer deadline, qsizetype* accepted = nullptr);
    // handOver() in one try of at most `timeoutMs`; true only when every file was delivered.
    static bool send(const QString& name, const QString& folder, const QStringList& files,
                     int timeoutMs = 5000);

    // The message for `files`; empty when a file is not one the protocol carries. At most
    // kMaxFilesPerMessage files.
    static QByteArray encodeMessage(const QStringList& files, bool raise);

    enum class Decoded { Incomplete, Message, Bad };
    // Takes one message off the front of `buffer` when it is whole and sound (Message, with
    // `files` and `raise` filled in); Incomplete leaves `buffer` as it is; Bad means the bytes
    // are not a message of this protocol.
    static Decoded decodeMessage(QByteArray& buffer, QStringList& files, bool& raise);

  signals:
    // Emitted from the event loop after the sender has had its answer, so that a slot may show
    // dialogs without keeping the second start waiting.
    void filesReceived(const QStringList& files);
    void raiseRequested();

  private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);

    QString path_;
    QLocalServer* server_ = nullptr;
    int connections_ = 0;
};

}  // namespace pigmix
