// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt widgets behind the windows and their controls. Each control takes
// the clicks over its whole rectangle, so that a click goes to the topmost
// control under the pointer and to no other.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

namespace runtime::detail {

class KeyboardPoint;
class PictureClient;

// A window with a fixed single frame: exactly its client area and, above
// it, its menu bar if it has menus. A plain widget rather than a main window,
// whose dock and tool bar layout it would build and lay out at every load.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(const QString& name, const QString& title, QSize client);
    QWidget* clientArea() const { return client_; }
    // Made at the first call.
    QMenuBar* menuBar();
    // The menu bar and the client area in their places, and the window's
    // size fixed to them; once the menus are in the bar.
    void arrange();

    // What a close request does: the window itself never closes.
    std::function<void()> closeRequested;
    // Told when the window is shown or moved, so that the frame it got is learnt.
    std::function<void()> framed;
    // Clicked by Enter while the focus is not on another button.
    QPointer<QPushButton> defaultButton;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
};

// A bordered box that draws its picture unscaled at its client area's
// top-left corner and holds child controls, clipped to that client area.
class PictureFrame : public QFrame {
    Q_OBJECT
public:
    PictureFrame(QWidget* parent, const QImage& picture);
    ~PictureFrame() override;
    QWidget* client() const;
    // Played from the keyboard from that point of the client area on.
    void setKeyboardPoint(std::unique_ptr<KeyboardPoint> point);
    KeyboardPoint* keyboardPoint() const { return keyboard_.get(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureClient* client_;
    std::unique_ptr<KeyboardPoint> keyboard_;
};

class PictureClient : public QWidget {
    Q_OBJECT
public:
    PictureClient(QWidget* parent, const QImage& picture);
    // Drawn over the picture, beneath the controls the box holds.
    const KeyboardPoint* point = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A label: a press and a release over the same label make a Click.
class LabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A command button. Its access key clicks it at once.
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonWidget(QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

} // namespace runtime::detail
