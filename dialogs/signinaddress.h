#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class SignInAddress;
}
class QUrl;

// The sign-in page's address, for a desktop that could open no browser:
// selectable, with a Copy button. It only shows; the sign-in waits for the
// browser's return on its own and closes this window when it ends.
class SignInAddress : public QWidget
{
    Q_OBJECT

public:
    explicit SignInAddress(const QUrl& url, QWidget* parent = nullptr);
    ~SignInAddress() override;

private:
    std::unique_ptr<Ui::SignInAddress> ui;
};
