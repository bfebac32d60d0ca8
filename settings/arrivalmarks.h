#pragma once

#include <QString>

#include <optional>

// Where a watched folder's announcements stand, kept from one run to the
// next beside the settings rather than in them: the folder's UIDVALIDITY and
// the highest UID already announced, so a restart announces nothing twice.
// One small file per profile in the user's state folder, readable by its
// owner alone and replaced as a whole at every write. A missing or damaged
// file is no error: the folder then counts as never seen.
class ArrivalMarks
{
public:
    struct Mark
    {
        quint32 uidValidity = 0;
        quint32 uid = 0;
    };

    // `folder` holds the files; by default the user's state folder.
    explicit ArrivalMarks(const QString& profile, const QString& folder = defaultFolder());

    // The mark kept under `key` (server, user and mailbox), if a good one is.
    std::optional<Mark> read(const QString& key) const;
    // Keeps the mark under `key` beside the others; false when the file could not be written.
    bool write(const QString& key, Mark mark) const;

    QString fileName() const { return m_fileName; }
    // $XDG_STATE_HOME/POSTOWL (usually ~/.local/state/POSTOWL) on Linux, the
    // application's local data folder elsewhere.
    static QString defaultFolder();

private:
    QString m_fileName;
};
