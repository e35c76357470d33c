/*
 * Flattens a caught exception into an Error whose details have the same five keys whichever kind
 * came in. The application's own exceptions supply their stored fields; others are described by
 * their runtime type and message.
 */
#include "app/ui/kit/inputs/ExceptionTrovNative.h"

#include "app/ui/kit/inputs/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace kuldar {

namespace {

QString typeNameOf(const std::exception& exception) {
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below; when it fails, the
    // mangled name is used.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : mangled);
    std::free(readable);
    return name;
}

}  // namespace

Error ExceptionTrovNative::errorWithFunctionNameCode(const std::exception& exception, FunctionNameCode code) {
    QString name;
    std::optional<QString> reason;
    QVariantList addresses;
    QStringList symbols;
    QVariantMap details;
    if (const auto* own = dynamic_cast<const Exception*>(&exception)) {
        name = own->name();
        reason = own->reason();
        for (const quintptr address : own->callStackReturnAddresses()) addresses.append(QVariant::fromValue(quint64(address)));
        symbols = own->callStackSymbols();
        details = own->userInfo().value_or(QVariantMap());
    } else {
        name = typeNameOf(exception);
        const QString message = QString::fromUtf8(exception.what());
        // An empty message leaves the reason unset, so the details say "Undefine" while the
        // error's own message falls back to the type name.
        if (!message.isEmpty()) reason = message;
    }
    const QVariantMap userInfo{{nameKey, name},
                               {reasonKey, reason.value_or(undefinedReason)},
                               {returnAddressesKey, addresses},
                               {symbolsKey, symbols},
                               {userInfoKey, details}};
    return Error(exceptionErrorDomain, int(code), reason.value_or(name), {}, userInfo);
}

}  // namespace kuldar
