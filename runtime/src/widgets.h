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
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;

namespace runtime::detail {

class KeyboardPoint;
class PictureClient;

// A window with a fixed single frame: exactly its client area and, above
// it, its menu bar if it has menus. A plain widget rather than a main window,
// whose dock and tool bar layout it would build and lay out at every load.
// Between two loads of its form it is kept hidden and empty.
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
    // Off the screen, its controls gone, nothing told to the form that had it,
    // its drawing memory given back: kept for the next load of its form.
    void clear();
    void setVisible(bool visible) override;
    // Where its frame goes when it is shown next, if it is made already.
    void placeFrameOnShow(QPoint frame) { framePlace_ = frame; }

    // Between a clear() and the next load, when it is no window of the
    // program's, not even for assistive technology.
    bool kept() const { return kept_; }
    void reuse() { kept_ = false; }

    // The items of its menus, by name.
    std::map<std::string, QAction*, std::less<>> menuItems;
    // What choosing a menu item does.
    std::function<void(const std::string& item)> chosen;

    // What a close request does: the window itself never closes.
    std::function<void()> closeRequested;
    // Told when the window is shown or moved, so that the frame it got is learnt.
    std::function<void()> framed;
    // Told once, when the window is first on the screen.
    std::function<void()> exposed;
    // Clicked by Enter while the focus is not on another button.
    QPointer<QPushButton> defaultButton;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    bool kept_ = false;
    std::optional<QPoint> framePlace_;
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
