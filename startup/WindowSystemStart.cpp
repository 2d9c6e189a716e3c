/*
 * Stands between Qt and its message handler while QApplication is being built. The constructor
 * composes the failure text and then installs HoldOrFail, which prints that text and exits on a
 * fatal message, stores messages of the qt.qpa categories and passes the others on. Opened(),
 * which the destructor also calls, puts the former handler back and replays what was stored, in
 * order. They meet in one StartState for the whole process, whose lock guards Opened and Held.
 */
#include "WindowSystemStart.h"

#include "BuildInfo.h"
#include "CommandLine.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The context's strings are copied, since its pointers need not outlive the handler's call.
struct HeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

// A message handler is a plain function: what it needs lives here.
struct StartState {
    QMutex Lock;
    QtMessageHandler Previous = nullptr;
    bool Opened = false;
    QByteArray Failure;
    std::vector<HeldMessage> Held;
};

StartState &State()
{
    static StartState state;
    return state;
}

void HoldOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    StartState &state = State();
    // Tested before the category and without the lock: a fatal message of any category ends the
    // program here.
    if (type == QtFatalMsg) {
        std::fwrite(state.Failure.constData(), 1, static_cast<std::size_t>(state.Failure.size()),
                    stderr);
        std::fflush(stderr);
        // Qt is half built here: no destructors, no atexit handlers.
        std::_Exit(1);
    }
    const QLatin1StringView category(context.category ? context.category : "");
    QMutexLocker locker(&state.Lock);
    if (state.Opened || !category.startsWith("qt.qpa"_L1)) {
        state.Previous(type, context, text);
        return;
    }
    state.Held.push_back({type, context.file, context.line, context.function,
                          context.category, text});
}

} // namespace

QString WindowSystemFailure(const QStringList &arguments, const QString &displayVariable,
                            const QString &platformVariable)
{
    const std::vector<ReadArgument> read = ReadArguments(arguments);
    const QString platformArgument = LastQtValue(read, "-platform"_L1);
    // Null means no such option; an empty value that is not null still counts as given and
    // overrides the variable.
    const bool fromArgument = !platformArgument.isNull();
    const QString platforms = fromArgument ? platformArgument : platformVariable;
    // Qt tries each of a list apart by semicolons; each may carry options after a colon.
    bool onX = platforms.isEmpty();
    // "wayland;xcb:a=b" splits into "wayland" and "xcb:a=b"; the second, cut at its colon, is
    // "xcb", so the display is what gets reported.
    for (const QString &platform : platforms.split(u';'))
        onX = onX || platform.section(u':', 0, 0) == "xcb"_L1;
    if (!onX) {
        return fromArgument
                   ? SCENARNIK_COMMAND u": платформа Qt «%1» из -platform недоступна. "
                     u"Укажите другую, например -platform xcb.\n"_s.arg(platforms)
                   : SCENARNIK_COMMAND u": платформа Qt «%1» из QT_QPA_PLATFORM недоступна. "
                     u"Укажите другую, например QT_QPA_PLATFORM=xcb.\n"_s.arg(platforms);
    }

    // Where the display tried came from: the option, else the variable.
    const QString displayArgument = LastQtValue(read, "-display"_L1);
    const bool fromOption = !displayArgument.isNull();
    const QString tried = fromOption ? displayArgument : displayVariable;
    const QString source = fromOption                ? u"из -display"_s
                           : displayVariable.isEmpty() ? u"DISPLAY не задана"_s
                                                       : u"DISPLAY=%1"_s.arg(displayVariable);
    if (tried.isEmpty()) {
        return SCENARNIK_COMMAND u": экран не указан (%1). Запустите программу в графическом сеансе "
               u"или укажите экран: " SCENARNIK_COMMAND u" -display :0\n"_s.arg(
                   fromOption ? u"-display пуст"_s : source);
    }
    // Both values go in by one arg call, so a "%2" inside the display's name stays as typed.
    return SCENARNIK_COMMAND u": нет связи с экраном «%1» (%2). Запустите программу в графическом "
           u"сеансе или укажите работающий экран: " SCENARNIK_COMMAND u" -display :0\n"_s.arg(tried, source);
}

WindowSystemStart::WindowSystemStart(const QStringList &arguments)
{
    StartState &state = State();
    // Must be ready before the handler is installed, as a fatal message prints it as it stands.
    state.Failure = WindowSystemFailure(arguments, qEnvironmentVariable("DISPLAY"),
                                        qEnvironmentVariable("QT_QPA_PLATFORM"))
                        .toUtf8();
    state.Previous = qInstallMessageHandler(HoldOrFail);
}

WindowSystemStart::~WindowSystemStart()
{
    Opened();
}

void WindowSystemStart::Opened()
{
    StartState &state = State();
    QMutexLocker locker(&state.Lock);
    // The destructor comes here again after an explicit call; the messages are replayed once.
    if (state.Opened)
        return;
    // Set under the lock, so a thread waiting in HoldOrFail passes its message on rather than
    // adding it to a list already replayed.
    state.Opened = true;
    qInstallMessageHandler(state.Previous);
    // A null pointer was stored as a null QByteArray, whose constData() would be an empty string;
    // this gives the null back.
    const auto text = [](const QByteArray &bytes) { return bytes.isNull() ? nullptr : bytes.constData(); };
    for (const HeldMessage &message : state.Held) {
        const QMessageLogContext context(text(message.File), message.Line,
                                         text(message.Function), text(message.Category));
        state.Previous(message.Type, context, message.Text);
    }
    state.Held.clear();
}
