// A second start in its own process: hands its arguments after the first (the folder the channel
// lives in) to the instance listening there. Exit status 0 when they were delivered, 1 when not.
#include <QCoreApplication>
#include <QStringList>

#include "ui/services/instance_channel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    arguments.removeFirst();
    const QString folder = arguments.takeFirst();
    return pigmix::InstanceChannel::send(QStringLiteral("pigmix"), folder, arguments) ? 0 : 1;
}
