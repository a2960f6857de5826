// The Qt widgets behind the controls. Each takes the clicks over its whole
// rectangle, so that a click goes to the topmost control under the pointer and
// to no other.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace runtime::detail {

// A bordered box that draws its picture unscaled at its client area's
// top-left corner and holds child controls, clipped to that client area.
class PictureFrame : public QFrame {
    Q_OBJECT
public:
    PictureFrame(QWidget* parent, const QImage& picture);
    QWidget* client() const { return client_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
};

class PictureClient : public QWidget {
    Q_OBJECT
public:
    PictureClient(QWidget* parent, const QImage& picture);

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
