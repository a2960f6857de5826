// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets.h"

#include "keyboardpoint.h"
#include "sharppicture.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace runtime::detail {

namespace {
constexpr int borderPx = 2;
}

FormWindow::FormWindow(const QString& name, const QString& title, QSize client)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      client_(new QWidget(this)) {
    setObjectName(name);
    setWindowTitle(title);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(client);
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);
    setFixedSize(client);
}

QMenuBar* FormWindow::menuBar() {
    if (!menuBar_)
        menuBar_ = new QMenuBar(this);
    return menuBar_;
}

void FormWindow::arrange() {
    const int width = client_->width();
    const int bar = menuBar_ ? menuBar_->heightForWidth(width) : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width, bar);
    client_->move(0, bar);
    setFixedSize(width, bar + client_->height());
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (closeRequested)
        closeRequested();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QPushButton* button = defaultButton.data();
    if (enter && modifiers == Qt::NoModifier && button && button->isVisible() &&
        button->isEnabled() && !qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (framed)
        framed();
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (framed)
        framed();
}

PictureFrame::PictureFrame(QWidget* parent, const QImage& picture)
    : QFrame(parent), client_(new PictureClient(this, picture)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(borderPx);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

PictureFrame::~PictureFrame() = default;

QWidget* PictureFrame::client() const {
    return client_;
}

void PictureFrame::setKeyboardPoint(std::unique_ptr<KeyboardPoint> point) {
    keyboard_ = std::move(point);
    client_->point = keyboard_.get();
}

// The point's cross shows only while the box has the focus.
void PictureFrame::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    if (keyboard_)
        client_->update();
}

void PictureFrame::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (keyboard_)
        client_->update();
}

void PictureFrame::keyPressEvent(QKeyEvent* event) {
    if (keyboard_ && keyboard_->keyPress(*event)) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PictureFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    client_->setGeometry(contentsRect());
}

// Clicks on the box, its border or its client area, stop here: they reach
// nothing beneath.
void PictureFrame::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void PictureFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

PictureClient::PictureClient(QWidget* parent, const QImage& picture)
    : QWidget(parent), picture_(picture) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void PictureClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull())
        drawSharpPicture(painter, picture_);
    if (point)
        point->paint(painter);
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && clicked)
        clicked();
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
    // Enter on a focused button clicks it, as Space does, in any window.
    setAutoDefault(true);
}

bool ButtonWidget::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous() && isEnabled() && isVisible()) {
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(event);
}

} // namespace runtime::detail
