#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

namespace kuldar {

class CMSContentLoader;
class UserDefaults;

// The LED-matrix animation library the maker publishes on the content-pack service (product
// "quev-app", pack "animations"): the newest version is kept in a file of the user's cache folder
// and its text in memory, for the editor page, which offers the animations to programs. The text
// is passed on as it is; its format is the page's and the service's business.
//
// The start-up chain runs loadMatrixAnimations once per launch and goes on whatever it gives.
// Main thread; the content-pack client answers there.
class MatrixAnimationLoader : public QObject {
public:
    static inline const QString productKey = QStringLiteral("quev-app");
    static inline const QString contentPack = QStringLiteral("animations");
    static inline const QString cacheFileName = QStringLiteral("kuldar-matrix-animations-library.json");
    // The user default holding the cached file's version ("major.minor.revision"); missing is "0".
    static inline const QString versionKey = QStringLiteral("CachedMatrixAnimationsLibrayVersionKey");
    static inline const QString errorDomain = QStringLiteral("MatrixAnimationLoader");
    enum ErrorCode {
        // The version names no file to download.
        NoLibraryFile = 1,
    };

    // The one loader, over the shared content-pack client and the user's defaults, keeping its
    // file in the application's cache folder; made on first use.
    static MatrixAnimationLoader& sharedInstance();
    // "kuldar-matrix-animations-library.json" in the application's cache folder.
    static QString defaultCacheFilePath();

    MatrixAnimationLoader(CMSContentLoader& contentPacks, UserDefaults& defaults, QString cachedFilePath,
                          QObject* parent = nullptr);

    // Asks the service for the hosted version; a newer one than the cached file's is downloaded,
    // otherwise the cached file is read. Fails when the service cannot be asked (the cached file
    // is then not read); settles as the download or the read does.
    QFuture<void> loadMatrixAnimations();
    // Reads the cached file into matrixAnimations and answers it. Without the file the stored
    // version goes, so that the next launch downloads the library again, and matrixAnimations
    // keeps what it held.
    QFuture<std::optional<QString>> parseLocalMatrixAnimationsLibrary();
    // Looks up the version's file and starts downloading it into the cached file; settles once the
    // download has started. When it has arrived whole, the version is stored and the file read; a
    // failed download leaves the cached file and the stored version as they were.
    QFuture<void> downloadMatrixAnimationsLibraryWithVersion(const QString& version);

    // The library's text; none until a read succeeded. Never cleared.
    const std::optional<QString>& matrixAnimations() const { return matrixAnimations_; }
    const QString& cachedMatrixAnimationsFilePath() const { return cachedFilePath_; }

private:
    void downloaded(const QString& version);

    CMSContentLoader& contentPacks_;
    UserDefaults& defaults_;
    const QString cachedFilePath_;
    std::optional<QString> matrixAnimations_;
};

}  // namespace kuldar
