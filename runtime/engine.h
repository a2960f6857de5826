// Inside the runtime: the Qt side of windows, controls and the event loop.
// Nothing outside runtime/ and the runtime's own tests includes this.
#pragma once

#include "clock.h"
#include "definition.h"
#include "error.h"
#include "form.h"

#include <QColor>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QPushButton;
class QAction;

namespace runtime::detail {

// Thrown by End() and caught where the event was delivered.
struct EndRequest {};

QColor toQColor(Color color);
void setUpLook();
std::unique_ptr<Clock> realClock();
Error error(ErrorCode code, const QString& message);

struct ControlImpl {
    LoadedForm* owner = nullptr;
    std::string name;
    Kind kind = Kind::Label;
    QPointer<QWidget> widget; // the control itself (for a picture box, its frame)
    QPointer<QWidget> client; // where a picture box holds its children
    bool visible = true;
    Color backColor = buttonFace;
    // Timers only.
    std::unique_ptr<TimerSlot> slot;
    int interval = 0;
    bool enabled = false;
};

class FormWindow;

// A loaded window: its widgets, its controls and its handlers. It outlives its
// unloading until the event loop is back at rest, so that a handler of the
// window can go on to its end.
struct LoadedForm {
    LoadedForm(Engine& engine, Form& form);
    ~LoadedForm();

    Engine& engine;
    Form& form;
    bool live = true;
    FormWindow* window = nullptr; // owned: deleted with this
    std::vector<std::unique_ptr<ControlImpl>> impls;
    std::vector<std::unique_ptr<Control>> controls;
    std::map<std::string, QAction*, std::less<>> menuItems;
    std::map<std::pair<std::string, Event>, std::function<void()>> handlers;
    QPointer<QPushButton> defaultButton;
    std::vector<QWidget*> tabOrder;
    std::optional<float> top;
    std::optional<float> left;

    ControlImpl* impl(std::string_view name);
    void build();
    void bind();
    void stopTimers();
    void shutdown();
    void deliver(const std::string& control, Event event);
    void placeFrame();
    void focusFirst();
};

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(LoadedForm& owner, const WindowDef& def);
    QWidget* clientArea() const { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    LoadedForm& owner_;
    QWidget* client_;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();

    Form& form(const WindowDef& def);
    Clock& clock() { return *clock_; }

    // Runs one event's handler to its end: ends the program on End or on an
    // error, and when no window is left loaded afterwards.
    void dispatch(const std::function<void()>& handler);
    void endNow(int status);
    void bury(std::unique_ptr<LoadedForm> form);
    int exec();

    int loadedCount() const;
    bool ended() const { return ended_; }
    int status() const { return status_; }

    QMargins frameMargins() const;
    void noteFrame(FormWindow& window);
    QSize screenPixels() const;

    std::function<void(const Error&)> report;
    std::optional<QSize> screenOverride;

private:
    void collect();
    void stopTimers();

    std::unique_ptr<Clock> clock_;
    std::map<const WindowDef*, std::unique_ptr<Form>> forms_;
    std::vector<std::unique_ptr<LoadedForm>> graveyard_;
    bool collectPending_ = false;
    int depth_ = 0;
    bool ended_ = false;    // no handler runs any more
    bool finished_ = false; // the windows are unloaded and the loop told to exit
    int status_ = 0;
    QEventLoop* loop_ = nullptr;
    std::optional<QMargins> learnedMargins_;
    std::unique_ptr<QObject> context_; // receives the runtime's own queued calls
};

} // namespace runtime::detail
