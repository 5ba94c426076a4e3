// Serves text on the clipboard after the program that put it there has ended, where no
// clipboard manager takes it over: until another program takes the clipboard or, given a
// lifetime in milliseconds (0: none), until that has passed. The text comes on standard input;
// "r" on standard output says the clipboard is ours.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "platform/clipboard/Clipboard.h"

int main(int argc, char** argv)
{
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const long lifetime = argc > 1 ? std::stol(argv[1]) : 0;
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Text with a lifetime is the plain text of a decrypted message.
    clipboard->setMimeData(
        quarda::platform::textData(QString::fromUtf8(text.data(), qsizetype(text.size())), lifetime > 0));
    std::fill(text.begin(), text.end(), '\0');
    if (!clipboard->ownsClipboard()) return 1;
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    if (lifetime > 0) {
        QTimer::singleShot(int(lifetime), &app, [clipboard] {
            clipboard->clear();
            QCoreApplication::quit();
        });
    }
    // Told only now, so the program that started us ends with its text served.
    const char ready = 'r';
    if (write(STDOUT_FILENO, &ready, 1) != 1) return 1;
    close(STDOUT_FILENO);
    return app.exec();
}
