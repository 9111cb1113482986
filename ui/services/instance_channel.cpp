#include "ui/services/instance_channel.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include "ui/services/single_instance.h"

namespace pigmix {

namespace {

constexpr int kHeaderBytes = 4;
constexpr int kLengthBytes = 4;
// The largest message there is: a full count of the longest paths.
constexpr qsizetype kMaxMessageBytes =
    kHeaderBytes + qsizetype(InstanceChannel::kMaxFilesPerMessage) *
                       (kLengthBytes + InstanceChannel::kMaxPathBytes);
const char* const kBufferProperty = "pigmixChannelBuffer";
const char* const kIdleTimerName = "pigmixChannelIdle";

bool acceptablePath(const QString& path) {
    return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(u'\0'));
}

// Whether something answers on the socket file at `path`.
bool answers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool live = probe.waitForConnected(1000);
    probe.abort();
    return live;
}

// lstat() does not follow links, so a symbolic link to a socket counts as no socket and listen()
// leaves it in place.
bool isSocketFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent) {
    // When neither source gives a folder, path_ stays empty, and listen() and send() both return
    // false on that.
    const QString dir = folder.isEmpty() ? SingleInstanceLock::runtimeFolder() : folder;
    if (!dir.isEmpty()) path_ = QDir(dir).filePath(name + QStringLiteral(".socket"));
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::isListening() const { return server_ && server_->isListening(); }

bool InstanceChannel::listen() {
    if (isListening()) return true;
    if (path_.isEmpty()) return false;
    delete server_;
    server_ = new QLocalServer(this);
    // The runtime folder is the user's alone already; the socket's own mode says so too.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(8);
    // Checked before listening, which would put a new socket in the place of any file there. One
    // left by an instance that ended without closing it answers nobody; a file that is not a
    // socket is not ours to remove.
    const bool occupied = QFileInfo(path_).exists() || isSocketFile(path_);
    // The order matters: the type test comes first, so removeServer() is reached only for a socket
    // file that did not answer.
    if ((occupied &&
         (!isSocketFile(path_) || answers(path_) || !QLocalServer::removeServer(path_))) ||
        !server_->listen(path_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    return true;
}

void InstanceChannel::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (connections_ >= kMaxConnections) {
            // Hung up on at once: the sender finds out and may try again.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        // Through the server, which the refusal below does not disconnect from the socket.
        connect(socket, &QObject::destroyed, server_, [this] { --connections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Started again by every whole message: bytes that never make one keep nothing open.
        auto* idle = new QTimer(socket);
        idle->setObjectName(QLatin1String(kIdleTimerName));
        idle->setSingleShot(true);
        idle->setTimerType(Qt::PreciseTimer);
        connect(idle, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        idle->start(kIdleMs);
        if (socket->bytesAvailable() > 0) readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket* socket) {
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    while (socket->bytesAvailable() > 0) {
        // Never more than one whole message and a byte: a sender that goes on is cut off.
        buffer += socket->read(kMaxMessageBytes + 1 - buffer.size());
        for (;;) {
            QStringList files;
            bool raise = false;
            const Decoded result = decodeMessage(buffer, files, raise);
            if (result == Decoded::Incomplete && buffer.size() <= kMaxMessageBytes) break;
            if (result != Decoded::Message) {
                disconnect(socket, nullptr, this, nullptr);
                socket->setProperty(kBufferProperty, QVariant());
                socket->write(QByteArray(1, kRefused));
                socket->disconnectFromServer();
                return;
            }
            socket->write(QByteArray(1, kAccepted));
            socket->flush();
            if (auto* idle = socket->findChild<QTimer*>(QLatin1String(kIdleTimerName)))
                idle->start(kIdleMs);
            QMetaObject::invokeMethod(
                this,
                [this, files, raise] {
                    if (!files.isEmpty()) emit filesReceived(files);
                    if (raise) emit raiseRequested();
                },
                Qt::QueuedConnection);
        }
    }
    socket->setProperty(kBufferProperty, buffer);
}

QByteArray InstanceChannel::encodeMessage(const QStringList& files, bool raise) {
    if (files.size() > kMaxFilesPerMessage) return {};
    QByteArray message;
    message.append(kProtocolVersion);
    message.append(raise ? kRaiseFlag : char(0));
    char number[4];
    qToBigEndian<quint16>(quint16(files.size()), number);
    message.append(number, 2);
    for (const QString& file : files) {
        const QByteArray bytes = file.toUtf8();
        if (!acceptablePath(file) || bytes.size() > kMaxPathBytes) return {};
        qToBigEndian<quint32>(quint32(bytes.size()), number);
        message.append(number, 4);
        message.append(bytes);
    }
    return message;
}

InstanceChannel::Decoded InstanceChannel::decodeMessage(QByteArray& buffer, QStringList& files,
                                                        bool& raise) {
    files.clear();
    // Each field is checked as soon as it has arrived, so garbage is refused at once.
    if (buffer.size() >= 1 && buffer[0] != kProtocolVersion) return Decoded::Bad;
    if (buffer.size() >= 2 && (buffer[1] & ~kRaiseFlag) != 0) return Decoded::Bad;
    if (buffer.size() < kHeaderBytes) return Decoded::Incomplete;
    const int count = qFromBigEndian<quint16>(buffer.constData() + 2);
    if (count > kMaxFilesPerMessage) return Decoded::Bad;
    // For the bytes 01 01 00 01 00 00 00 02 2F 61 the count is 1, and the position goes from 4 to
    // 8 past the length and to 10 past the path /a.
    qsizetype at = kHeaderBytes;
    QStringList decoded;
    for (int i = 0; i < count; ++i) {
        if (buffer.size() < at + kLengthBytes) return Decoded::Incomplete;
        const quint32 length = qFromBigEndian<quint32>(buffer.constData() + at);
        if (length == 0 || length > quint32(kMaxPathBytes)) return Decoded::Bad;
        at += kLengthBytes;
        if (buffer.size() < at + qsizetype(length)) return Decoded::Incomplete;
        // Stateless makes a character cut off at the end of the path an error instead of something
        // held back for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString path = utf8(QByteArrayView(buffer.constData() + at, length));
        if (utf8.hasError() || !acceptablePath(path)) return Decoded::Bad;
        decoded.append(path);
        at += length;
    }
    // Only here, with the message complete, are raise, files and buffer set from it; until then a
    // retry with more bytes starts again from the front.
    raise = (buffer[1] & kRaiseFlag) != 0;
    files = decoded;
    buffer.remove(0, at);
    return Decoded::Message;
}

InstanceChannel::HandOver InstanceChannel::handOver(const QString& name, const QString& folder,
                                                    const QStringList& files,
                                                    QDeadlineTimer deadline, qsizetype* accepted) {
    if (accepted) *accepted = 0;
    const InstanceChannel place(name, folder);
    if (place.path_.isEmpty()) return HandOver::NoAnswer;
    QList<QByteArray> messages;
    QList<qsizetype> counts;
    for (qsizetype first = 0; first < files.size() || messages.isEmpty();
         first += kMaxFilesPerMessage) {
        const bool last = first + kMaxFilesPerMessage >= files.size();
        const QStringList part = files.mid(first, kMaxFilesPerMessage);
        const QByteArray message = encodeMessage(part, last);
        if (message.isEmpty()) return HandOver::Refused;
        messages.append(message);
        counts.append(part.size());
    }
    const auto left = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(place.path_);
    if (!socket.waitForConnected(left())) return HandOver::NoAnswer;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        socket.write(messages[i]);
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(left())) return HandOver::NoAnswer;
        while (socket.bytesAvailable() < 1)
            if (!socket.waitForReadyRead(left())) return HandOver::NoAnswer;
        char answer = 0;
        if (!socket.getChar(&answer)) return HandOver::NoAnswer;
        if (answer != kAccepted) return HandOver::Refused;
        if (accepted) *accepted += counts[i];
    }
    socket.disconnectFromServer();
    return HandOver::Delivered;
}

bool InstanceChannel::send(const QString& name, const QString& folder, const QStringList& files,
                           int timeoutMs) {
    return handOver(name, folder, files, QDeadlineTimer(timeoutMs)) == HandOver::Delivered;
}

}  // namespace pigmix
