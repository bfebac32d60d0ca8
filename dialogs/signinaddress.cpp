/*
 * Shows a sign-in address, fully encoded, in a window of its own, with a button that copies the
 * field's text to the clipboard.
 */
#include "signinaddress.h"

#include "ui_signinaddress.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

SignInAddress::SignInAddress(const QUrl& url, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::SignInAddress>())
{
    ui->setupUi(this);
    ui->AddressField->setText(url.toString(QUrl::FullyEncoded));
    // Scrolls back to the start, so a long address shows its beginning.
    ui->AddressField->setCursorPosition(0);
    connect(ui->CopyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ui->AddressField->text()); });
}

SignInAddress::~SignInAddress() = default;
