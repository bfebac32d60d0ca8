/*
 * Keeps a small text file of arrival marks for each profile, one line per key. read scans the file
 * for the line whose percent-encoded key matches. write builds the whole text anew, with its own
 * line first and the other good lines after, and replaces the file through QSaveFile. Both read
 * only the first MaxFileBytes, and a line that does not parse is passed over, so damage costs only
 * the lines it touches.
 */
#include "arrivalmarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// One line a key: "<uidvalidity> <uid> <key>".
constexpr qint64 MaxFileBytes = 64 * 1024;

// A line must hold exactly three space-separated fields, and the first two must fit in 32 bits:
// "12 345 k" gives mark {12, 345} and key "k". The empty piece after the file's last newline has
// only one field, so it is skipped.
bool parse(const QByteArray& line, QByteArray& key, ArrivalMarks::Mark& mark)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3)
        return false;
    bool validityOk = false;
    bool uidOk = false;
    const qulonglong validity = fields.at(0).toULongLong(&validityOk);
    const qulonglong uid = fields.at(1).toULongLong(&uidOk);
    if (!validityOk || !uidOk || validity > 0xffffffffULL || uid > 0xffffffffULL || fields.at(2).isEmpty())
        return false;
    mark = {quint32(validity), quint32(uid)};
    key = fields.at(2);
    return true;
}

QList<QByteArray> linesOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(MaxFileBytes).split('\n');
}

} // namespace

// Percent-encoding keeps the profile name inside the folder: "Work/Home" becomes
// "Work%2FHome.marks".
ArrivalMarks::ArrivalMarks(const QString& profile, const QString& folder)
    : m_fileName(QDir(folder).filePath(QString::fromLatin1(QUrl::toPercentEncoding(profile)) +
                                       QStringLiteral(".marks")))
{
}

QString ArrivalMarks::defaultFolder()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/POSTOWL");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
}

std::optional<ArrivalMarks::Mark> ArrivalMarks::read(const QString& key) const
{
    // Keys are stored percent-encoded, so a space in a key cannot split its line.
    const QByteArray wanted = QUrl::toPercentEncoding(key);
    for (const QByteArray& line : linesOf(m_fileName)) {
        QByteArray found;
        Mark mark;
        if (parse(line, found, mark) && found == wanted)
            return mark;
    }
    return std::nullopt;
}

bool ArrivalMarks::write(const QString& key, Mark mark) const
{
    const QByteArray wanted = QUrl::toPercentEncoding(key);
    QByteArray text =
        QByteArray::number(mark.uidValidity) + ' ' + QByteArray::number(mark.uid) + ' ' + wanted + '\n';
    // The other keys' marks stay as they were; damaged lines go.
    for (const QByteArray& line : linesOf(m_fileName)) {
        QByteArray found;
        Mark other;
        // Dropping the line that has this key keeps one mark per key. A line that would make the
        // file longer than MaxFileBytes is left out, so linesOf reads the whole file back.
        if (parse(line, found, other) && found != wanted && text.size() + line.size() < MaxFileBytes)
            text += line + '\n';
    }
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        return false;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    return file.commit();
}
