// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechserver.h"

// For the types of the calls only: the library itself is loaded at run time.
#include <libspeechd.h>

#include <QCoreApplication>
#include <QLibrary>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace runtime::detail {

namespace {

// The calls the voice makes.
struct Calls {
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_close) close = nullptr;
};

template <class Call> bool resolve(QLibrary& library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(library.resolve(name));
    return call != nullptr;
}

// What the program's thread asks of the voice's, and whether that thread is
// done; shared by both, for the voice's thread may outlive the voice when the
// server hangs.
struct Requests {
    std::mutex lock;
    std::condition_variable changed;
    // Only the last sentence asked for counts: each cuts the one before short.
    std::optional<std::string> sentence;
    bool stop = false;
    bool quit = false;
    bool done = false;
};

void complain(const QString& program, const char* why) {
    std::fprintf(stderr, "%s ne lit pas à voix haute\u00a0: %s.\n", qUtf8Printable(program), why);
    std::fflush(stderr);
}

// The voice's thread: the library and the connection, then each request in
// turn until the last.
void speak(const std::shared_ptr<Requests>& requests, const QString& program) {
    const auto finish = [&] {
        const std::lock_guard<std::mutex> held(requests->lock);
        requests->done = true;
        requests->changed.notify_all();
    };
    // Never unloaded: the library stays until the process ends.
    QLibrary library(QStringLiteral("speechd"), 2);
    Calls spd;
    if (!library.load() || !resolve(library, "spd_open2", spd.open) ||
        !resolve(library, "spd_set_language", spd.setLanguage) ||
        !resolve(library, "spd_say", spd.say) || !resolve(library, "spd_cancel", spd.cancel) ||
        !resolve(library, "spd_close", spd.close)) {
        complain(program, "la bibliothèque libspeechd (paquet libspeechd2) n'est pas installée");
        finish();
        return;
    }
    char* failure = nullptr;
    // The server is started if it does not run yet, as the library does for
    // every client.
    SPDConnection* connection = spd.open("papilou", "voix", nullptr, SPD_MODE_SINGLE, nullptr,
                                         /*autospawn=*/1, &failure);
    std::free(failure);
    if (!connection) {
        complain(program, "le serveur de parole (speech-dispatcher) ne répond pas");
        finish();
        return;
    }
    // Its French voice, whichever the server is set to give for French.
    spd.setLanguage(connection, "fr");
    bool spoken = false; // since the last cancel
    for (;;) {
        std::optional<std::string> sentence;
        bool stop = false;
        bool quit = false;
        {
            std::unique_lock<std::mutex> held(requests->lock);
            requests->changed.wait(
                held, [&] { return requests->sentence || requests->stop || requests->quit; });
            sentence.swap(requests->sentence);
            std::swap(stop, requests->stop);
            quit = requests->quit;
        }
        if (spoken && (stop || sentence || quit)) {
            spd.cancel(connection);
            spoken = false;
        }
        if (quit)
            break;
        if (sentence)
            spoken = spd.say(connection, SPD_TEXT, sentence->c_str()) >= 0;
    }
    spd.close(connection);
    finish();
}

class SpeechServerVoice : public Voice {
public:
    SpeechServerVoice() : requests_(std::make_shared<Requests>()) {
        thread_ = std::thread(speak, requests_, QCoreApplication::applicationName());
    }
    ~SpeechServerVoice() override {
        std::unique_lock<std::mutex> held(requests_->lock);
        requests_->quit = true;
        requests_->changed.notify_all();
        // A server that does not answer keeps the program from ending for a
        // moment at most: its thread is left to the end of the process.
        if (requests_->changed.wait_for(held, std::chrono::seconds(1),
                                        [&] { return requests_->done; })) {
            held.unlock();
            thread_.join();
        } else {
            thread_.detach();
        }
    }
    void say(const QString& text) override {
        const std::lock_guard<std::mutex> held(requests_->lock);
        requests_->sentence = text.toStdString();
        requests_->changed.notify_all();
    }
    void stop() override {
        const std::lock_guard<std::mutex> held(requests_->lock);
        requests_->sentence.reset();
        requests_->stop = true;
        requests_->changed.notify_all();
    }

private:
    std::shared_ptr<Requests> requests_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<Voice> speechServerVoice() {
    return std::make_unique<SpeechServerVoice>();
}

} // namespace runtime::detail
