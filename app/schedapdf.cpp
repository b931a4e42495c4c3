#include "schedapdf.h"

#include "forms/scheda.h"
#include "runtime/platform/desktop.h"
#include "app/preferences/language.h"
#include "runtime/surface/pdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file was not written.
enum class Refusal { None, IsFolder, NotRegular, NoFolder, FolderIsFile, NoPermission, NoRoom, Other };

struct Outcome
{
    Refusal refusal = Refusal::None;
    int error = 0;        // errno, for Refusal::Other
    QByteArray folder {}; // the folder written to, once known
};

Outcome refusalFor(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return { Refusal::NoRoom, error };
    case EACCES:
    case EPERM:
    case EROFS:
        return { Refusal::NoPermission, error };
    case ENOENT:
        return { Refusal::NoFolder, error };
    case ENOTDIR:
        return { Refusal::FolderIsFile, error };
    case EISDIR:
        return { Refusal::IsFolder, error };
    case ELOOP:
        return { Refusal::NotRegular, error };
    default:
        return { Refusal::Other, error };
    }
}

// Writes content as name in folder (path being the two together), as writeWhole says.
Outcome writeInFolder(const QByteArray &folder, const QByteArray &name, const QByteArray &path,
                      const QByteArray &content)
{
    struct stat target {};
    bool replacing = false;
    if (::stat(path.constData(), &target) == 0) {
        if (S_ISDIR(target.st_mode))
            return { Refusal::IsFolder };
        if (!S_ISREG(target.st_mode))
            return { Refusal::NotRegular };
        replacing = true;
    } else if (errno != ENOENT) {
        return refusalFor(errno);
    } else if (struct stat link {}; ::lstat(path.constData(), &link) == 0) {
        // A link to nothing: writing would put a file where the link was.
        return { Refusal::NotRegular };
    }

    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return refusalFor(errno);
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
        temporary = '.' + name.left(180) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const Outcome outcome = refusalFor(errno);
        ::close(dir);
        return outcome;
    }
    int error = 0;
    for (qsizetype done = 0; done < content.size() && error == 0;) {
        const ssize_t wrote = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (wrote > 0)
            done += wrote;
        else if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote == 0)
            error = ENOSPC;
    }
    // The file replaced keeps its permissions.
    if (error == 0 && replacing && ::fchmod(fd, target.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::renameat(dir, temporary.constData(), dir, name.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlinkat(dir, temporary.constData(), 0);
    ::close(dir);
    return error == 0 ? Outcome {} : refusalFor(error);
}

// Writes content to the file named by given, the bytes of its name. Only a regular file or
// a name not yet there is replaced, never a pipe, a device or a link that leads nowhere (which
// could hang the program or spoil something not the user's to spoil). The content is written
// beside the target under another name and renamed when whole, so that the file is either all
// there or not there at all.
Outcome writeWhole(const QByteArray &given, const QByteArray &content)
{
    // A link to a file is followed: the file is replaced, the link stays.
    QByteArray path = given;
    if (struct stat link {}; ::lstat(given.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char *resolved = ::realpath(given.constData(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return { Refusal::IsFolder };
    Outcome outcome = writeInFolder(folder, name, path, content);
    outcome.folder = folder;
    return outcome;
}

} // namespace

int scriviScheda(const QByteArray &file, int immagine, int livello, int argc, char **argv)
{
    // Drawing the picture and the letters needs a GUI application, but never a screen: the
    // offscreen platform serves with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto runtimeFolder = std::make_optional<rt::RuntimeFolderStandIn>();
    QGuiApplication app(argc, argv);
    runtimeFolder.reset();
    rt::installTranslations();

    const rt::Integer n = rt::Integer(immagine);
    const rt::PageContent page = forms::scheda(n, forms::grigliaScheda(n, rt::Integer(livello)));
    const QByteArray pdf = rt::renderPdf(page, rt::Sheet {});

    const Outcome outcome = writeWhole(file, pdf);
    if (outcome.refusal == Refusal::None)
        return 0;
    const QString shown = QDir::toNativeSeparators(QFile::decodeName(file));
    const QString folder = QDir::toNativeSeparators(QFile::decodeName(outcome.folder));
    QString why;
    switch (outcome.refusal) {
    case Refusal::None:
        break;
    case Refusal::IsFolder:
        why = rt::translate("options", "è una cartella");
        break;
    case Refusal::NotRegular:
        why = rt::translate("options", "non è un file normale (è una pipe, un dispositivo o un collegamento che non "
                                       "porta a un file)");
        break;
    case Refusal::NoFolder:
        why = rt::translate("options", "la cartella «%1» non c'è").arg(folder);
        break;
    case Refusal::FolderIsFile:
        why = rt::translate("options", "«%1» non è una cartella").arg(folder);
        break;
    case Refusal::NoPermission:
        why = rt::translate("options", "nella cartella «%1» non si può scrivere").arg(folder);
        break;
    case Refusal::NoRoom:
        why = rt::translate("options", "sul disco non c'è più spazio");
        break;
    case Refusal::Other:
        why = qt_error_string(outcome.error);
        break;
    }
    std::fprintf(stderr, "%s\n",
                 rt::translate("options", "Il gravicchio: non si può scrivere la scheda in «%1»: %2.")
                         .arg(shown, why)
                         .toLocal8Bit()
                         .constData());
    return 2;
}
