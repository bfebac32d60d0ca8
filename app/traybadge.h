#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The tray's picture while mail waits: the mailbox with its flag raised and
// the count on a small badge in the lower right corner. The digits are drawn
// pixel by pixel from a font of our own, three by five pixels at 16 pixels and
// scaled up in whole pixels, so they stay sharp at every size a tray draws
// its items at, whatever fonts the desktop has.
class TrayBadge
{
public:
    // The sizes trays draw their items at; each also at twice as many pixels
    // for a screen scaled to 2×.
    static constexpr int Sizes[] = {16, 22, 24, 32};

    // "7", "42", "99+": three digits would not fit on a 16-pixel picture.
    static QString text(int count);

    // Every size at 1× and 2×, for the tray to choose from.
    static QIcon icon(const QPixmap& flagUp, int count);
};
