#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// Where the factory's links lead: help articles of the maker's support site and pages of the
// education web site, over https on the hosts the configuration names (ConfigManager's web
// sites), asked for again on every popup. The paths are fixed; a site without a host gives no
// link.
class PopupLinks {
public:
    static inline const QString connectionHelpArticle = QStringLiteral("/article/rj0woa4aa2-connection");
    static inline const QString accountSetupArticle = QStringLiteral("/article/kd6n4g9hkt-kuldar-quev-account-setup");
    static inline const QString accountDeletionArticle = QStringLiteral("/article/56haa9hn6s-kuldar-quev-account-deletion");
    static inline const QString classroomToolsArticle =
        QStringLiteral("/article/hrdeogqj1d-classroom-management-tools");
    static inline const QString parentAccountsArticle =
        QStringLiteral("/article/klhcafjwey-parents-create-accounts-for-your-children");
    static inline const QString firmwareUpdatesArticle = QStringLiteral("/article/ko7rh536qa-kuldar-quev-firmware-updates");
    static inline const QString noUserDataArticle = QStringLiteral("/en-US/262954-fa276d30889f49bf9f41b52009188cbd");
    static inline const QString classroomsPage = QStringLiteral("/classrooms");
    static inline const QString familyPage = QStringLiteral("/family");
    static inline const QString aboutPage = QStringLiteral("/about");

    // The page at `path` of the support site.
    static std::optional<QUrl> helpArticle(const QString& path);
    // The page at `path` of the education web site.
    static std::optional<QUrl> educationPage(const QString& path);
};

}  // namespace kuldar
