// The floor for any Qt Widgets program: one window showing one label. Prints
// "shown" once the label has painted for the first time, then idles until it
// is ended. Built as qt-label-floor-net it also links QtNetwork, and with
// --connect PORT opens one TCP connection to 127.0.0.1:PORT before it shows:
// the floor of any Qt program that talks to a mail server. Built as
// qt-label-floor-tls it loads Qt's TLS backend first (QSslSocket::supportsSsl)
// as well, and its connection goes to Dovecot's POP3S port with a handshake
// verified against --ca FILE besides the system's authorities, as a check
// over TLS does: the floor of any program that speaks TLS. With --tick it also
// wakes every 5 s for a timer that does nothing: the floor of a Qt program
// that keeps a clock.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#ifdef POSTOWL_NET_FLOOR
#include <QTcpSocket>
#endif
#ifdef POSTOWL_TLS_FLOOR
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#endif

#include <cstdio>
#include <memory>

class PaintedLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!m_told) {
            m_told = true;
            std::puts("shown");
            std::fflush(stdout);
        }
    }

private:
    bool m_told = false;
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
#ifdef POSTOWL_TLS_FLOOR
    if (!QSslSocket::supportsSsl())
        return 1;
#endif
    bool tick = false;
    quint16 port = 0;
    QString ca;
    for (int index = 1; index < argc; ++index) {
        if (qstrcmp(argv[index], "--tick") == 0)
            tick = true;
        else if (qstrcmp(argv[index], "--connect") == 0 && index + 1 < argc)
            port = quint16(QByteArray(argv[++index]).toUShort());
        else if (qstrcmp(argv[index], "--ca") == 0 && index + 1 < argc)
            ca = QString::fromLocal8Bit(argv[++index]);
    }
#ifdef POSTOWL_NET_FLOOR
    // Connected the way a mail check connects: Qt's own socket, its notifier
    // on the event loop, the greeting left unread.
    std::unique_ptr<QTcpSocket> socket;
#ifdef POSTOWL_TLS_FLOOR
    if (port != 0 && !ca.isEmpty()) {
        auto* tls = new QSslSocket;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(ca));
        tls->setSslConfiguration(configuration);
        tls->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        socket.reset(tls);
    }
#endif
    if (port != 0 && !socket) {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    }
#else
    if (port != 0)
        return 1;
#endif
    PaintedLabel label(QStringLiteral("PostOwl 1.5"));
    label.show();
    QTimer timer;
    if (tick) {
        QObject::connect(&timer, &QTimer::timeout, &label, [] {});
        timer.start(5000);
    }
    return application.exec();
}
