/*
 * Builds the provider table from JSON and answers three kinds of question about it. fromJson()
 * checks each row and keeps only the well-formed ones. builtIn() reads the bundled resource once
 * and keeps the table in a static. forDomain(), forMxHost() and forServer() normalize the name
 * they get and return a pointer to the first matching row, or null, so the order of the rows
 * decides ties. settingsOf() turns a row into FoundSettings and prefers IMAP.
 */
#include "providertable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// "host:port:security", security one of tls, starttls, none; empty for none at all.
bool readServer(const QString& text, ProviderTable::Server* server)
{
    // An empty field is valid and leaves the server null, which is how a row offers only one
    // protocol.
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts.at(0).isEmpty())
        return false;
    bool ok = false;
    // For "imap.example.com:993:tls" this gives port 993 and security index 2. The index in
    // `securities` is the security value itself (none 0, starttls 1, tls 2), as FoundSettings uses
    // it. A host containing a colon splits into too many parts and fails, and so do a non-number,
    // 0, a port above 65535 and an unknown word.
    const uint port = parts.at(1).toUInt(&ok);
    static const QStringList securities = {QStringLiteral("none"), QStringLiteral("starttls"),
                                           QStringLiteral("tls")};
    const int security = int(securities.indexOf(parts.at(2)));
    if (!ok || port == 0 || port > 65535 || security < 0)
        return false;
    *server = {parts.at(0).toLower(), quint16(port), security};
    return true;
}

QStringList lowerStrings(const QJsonValue& value)
{
    QStringList strings;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& item : array)
        strings.append(item.toString().toLower());
    return strings;
}

bool matchesPattern(const QString& host, const QString& pattern)
{
    // For "*.example.net" only the suffix ".example.net" is compared, so "mx1.example.net" matches
    // and "example.net" itself does not.
    if (pattern.startsWith(QLatin1String("*.")))
        return host.endsWith(pattern.mid(1));
    return host == pattern;
}

QString withoutFinalDot(const QString& host)
{
    QString plain = host.toLower();
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    return plain;
}

} // namespace

const ProviderTable& ProviderTable::builtIn()
{
    static const ProviderTable table = [] {
        // Registers the resource before reading it. An unreadable file gives empty data and so an
        // empty table, with no problem reported.
        Q_INIT_RESOURCE(autoconfig);
        QFile file(QStringLiteral(":/autoconfig/providers.json"));
        file.open(QIODevice::ReadOnly);
        return fromJson(file.readAll());
    }();
    return table;
}

ProviderTable ProviderTable::fromJson(const QByteArray& json, QStringList* problems)
{
    ProviderTable table;
    // Input that is not a JSON array, a parse error included, reads as no rows.
    const QJsonArray rows = QJsonDocument::fromJson(json).array();
    if (rows.isEmpty() && problems)
        problems->append(QStringLiteral("no rows"));
    static const QStringList signIns = {QStringLiteral("password"), QStringLiteral("microsoft"),
                                        QStringLiteral("google")};
    for (const QJsonValue& value : rows) {
        const QJsonObject object = value.toObject();
        Row row;
        row.name = object.value(QLatin1String("name")).toString();
        row.domains = lowerStrings(object.value(QLatin1String("domains")));
        row.mxPatterns = lowerStrings(object.value(QLatin1String("mx")));
        row.hint = object.value(QLatin1String("hint")).toString();
        row.page = object.value(QLatin1String("page")).toString();
        // indexOf gives -1 for a missing or unknown sign-in, which fails the check below.
        // Otherwise the index is cast to SignIn, so this list must keep the enum's order.
        const int signIn = int(signIns.indexOf(object.value(QLatin1String("signin")).toString()));
        const QUrl page(row.page, QUrl::StrictMode);
        // A row needs a name, a domain or an MX pattern, at least one server, a known sign-in and
        // an https page. A missing page reads as an empty string, which is not https, so the row
        // is dropped.
        const bool wellFormed = !row.name.isEmpty() &&
                                (!row.domains.isEmpty() || !row.mxPatterns.isEmpty()) &&
                                readServer(object.value(QLatin1String("imap")).toString(), &row.imap) &&
                                readServer(object.value(QLatin1String("pop3")).toString(), &row.pop3) &&
                                !(row.imap.isNull() && row.pop3.isNull()) && signIn >= 0 && page.isValid() &&
                                page.scheme() == QLatin1String("https");
        if (!wellFormed) {
            if (problems)
                problems->append(QStringLiteral("row %1 (%2) is not well formed")
                                     .arg(table.m_rows.size() + 1)
                                     .arg(row.name));
            continue;
        }
        row.signIn = FoundSettings::SignIn(signIn);
        table.m_rows.append(row);
    }
    return table;
}

const ProviderTable::Row* ProviderTable::forDomain(const QString& domain) const
{
    // Only an exact match counts: a subdomain of a listed domain finds no row.
    const QString wanted = withoutFinalDot(domain);
    for (const Row& row : m_rows) {
        if (row.domains.contains(wanted))
            return &row;
    }
    return nullptr;
}

const ProviderTable::Row* ProviderTable::forMxHost(const QString& host) const
{
    const QString wanted = withoutFinalDot(host);
    for (const Row& row : m_rows) {
        for (const QString& pattern : row.mxPatterns) {
            if (matchesPattern(wanted, pattern))
                return &row;
        }
    }
    return nullptr;
}

const ProviderTable::Row* ProviderTable::forServer(const QString& host) const
{
    const QString wanted = withoutFinalDot(host);
    for (const Row& row : m_rows) {
        if (row.imap.host == wanted || row.pop3.host == wanted)
            return &row;
    }
    return nullptr;
}

FoundSettings ProviderTable::settingsOf(const Row& row, FoundSettings::Source source, const QString& detail)
{
    // A row without IMAP falls back to POP3; fromJson keeps only rows that have at least one of
    // the two.
    const Server& server = row.imap.isNull() ? row.pop3 : row.imap;
    FoundSettings found;
    found.host = server.host;
    found.port = server.port;
    found.security = server.security;
    found.protocol = row.imap.isNull() ? 0 : 1;
    found.signIn = row.signIn;
    found.source = source;
    found.sourceDetail = detail;
    found.hint = row.hint;
    found.page = QUrl(row.page);
    return found;
}
