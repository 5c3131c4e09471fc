/*
 * Turns the storage's common SQL into the text that one database reads, and holds the schema both
 * databases share. The schema is written in the same common form as the statements, so making it
 * is one translation of a constant. The translation is a single pass from left to right: markers
 * in braces are looked up in the table of the dialect's kind, and placeholders are rewritten for
 * SQLite alone. It does not parse SQL, so a marker inside a quoted text would be replaced as well.
 */
#include "server/storage/SqlDialect.h"

#include <array>
#include <utility>

namespace Vorn::Server::Storage {

namespace {

// The schema of both databases. The SQLite words are those its files were made with before the
// statements were shared, so that existing files open unchanged.
constexpr std::string_view CommonSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid TEXT PRIMARY KEY, secret_box TEXT NOT NULL, fb_id TEXT UNIQUE,
  private_data TEXT NOT NULL DEFAULT '', public_data TEXT NOT NULL DEFAULT '',
  revision {int} NOT NULL DEFAULT 0, inbox_next {int} NOT NULL DEFAULT 1,
  push_system TEXT NOT NULL DEFAULT '', push_id TEXT NOT NULL DEFAULT '',
  created {int} NOT NULL);
CREATE TABLE IF NOT EXISTS friends (
  uid TEXT NOT NULL, position {int} NOT NULL, fb_id TEXT NOT NULL, PRIMARY KEY (uid, position));
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created {int} NOT NULL, last_used {int} NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_last_used ON sessions (last_used);
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions (uid, created);
CREATE TABLE IF NOT EXISTS inbox (
  uid TEXT NOT NULL, seq_id {int} NOT NULL, payload TEXT NOT NULL, sender_fb_id TEXT NOT NULL,
  time {int} NOT NULL, PRIMARY KEY (uid, seq_id));
CREATE TABLE IF NOT EXISTS sent_requests (
  uid TEXT NOT NULL, request_id TEXT NOT NULL, sent {int} NOT NULL, PRIMARY KEY (uid, request_id));
CREATE INDEX IF NOT EXISTS sent_requests_sent ON sent_requests (sent);
CREATE TABLE IF NOT EXISTS payments (
  order_id TEXT PRIMARY KEY, uid TEXT NOT NULL, product_id TEXT NOT NULL, purchase_time {int} NOT NULL,
  price_micros {int} NOT NULL, currency TEXT NOT NULL, receipt_fingerprint TEXT NOT NULL,
  recorded {int} NOT NULL);
CREATE INDEX IF NOT EXISTS payments_uid ON payments (uid);
CREATE TABLE IF NOT EXISTS pushes (
  id {serial}, recipient_uid TEXT NOT NULL, recipient_fb_id TEXT NOT NULL,
  sender_fb_id TEXT NOT NULL, push_system TEXT NOT NULL, push_id TEXT NOT NULL, title TEXT NOT NULL,
  text TEXT NOT NULL, time {int} NOT NULL);
CREATE TABLE IF NOT EXISTS rate_counts (
  bucket TEXT NOT NULL, slot {int} NOT NULL, count {int} NOT NULL, PRIMARY KEY (bucket, slot));
CREATE INDEX IF NOT EXISTS rate_counts_slot ON rate_counts (slot);
CREATE TABLE IF NOT EXISTS graph_users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, picture TEXT NOT NULL, has_app {bool} NOT NULL);
CREATE TABLE IF NOT EXISTS graph_friendships (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b));
CREATE TABLE IF NOT EXISTS graph_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL, issued {int} NOT NULL,
  expires {int} NOT NULL);
CREATE TABLE IF NOT EXISTS graph_requests (
  id {serial}, app_id TEXT NOT NULL, from_id TEXT NOT NULL,
  to_id TEXT NOT NULL, message TEXT NOT NULL, data TEXT NOT NULL, created {int} NOT NULL);
CREATE INDEX IF NOT EXISTS graph_requests_to ON graph_requests (to_id, app_id);
CREATE TABLE IF NOT EXISTS graph_posts (
  id {serial}, from_id TEXT NOT NULL, link TEXT NOT NULL,
  title TEXT NOT NULL, description TEXT NOT NULL, created {int} NOT NULL,
  extra_reactions {int} NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS graph_reactions (
  post_id {int} NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (post_id, user_id));
)sql";

using Words = std::array<std::pair<std::string_view, std::string_view>, 4>;

// Both tables must hold the same markers: one added to a single table would reach the other
// database unreplaced. No marker is the beginning of another, so the order of the entries does not
// matter.
constexpr Words SqliteWords = {{
    {"{int}", "INTEGER"},
    {"{bool}", "INTEGER"},
    {"{serial}", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"{bytes}", ""},
}};
// The text for {bytes} begins with a space because statements write the marker right against the
// column: token_hash{bytes} becomes token_hash COLLATE "C". GENERATED ALWAYS refuses an ordinary
// insert that names its own id, so inserts leave the id out and read it back.
constexpr Words PostgresWords = {{
    {"{int}", "BIGINT"},
    {"{bool}", "BOOLEAN"},
    {"{serial}", "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"},
    {"{bytes}", " COLLATE \"C\""},
}};

}  // namespace

std::string SqlDialect::Translate(std::string_view common) const {
    const Words& words = _kind == Kind::Sqlite ? SqliteWords : PostgresWords;
    std::string out;
    // Only a starting size; the string still grows when the replacements need more.
    out.reserve(common.size() + 16);
    for (size_t i = 0; i < common.size();) {
        if (common[i] == '{') {
            bool replaced = false;
            for (const auto& [word, text] : words) {
                // Near the end of the text substr gives a shorter piece, which matches no marker,
                // so a marker that is cut off is not read past the end.
                if (common.substr(i, word.size()) == word) {
                    out += text;
                    i += word.size();
                    replaced = true;
                    break;
                }
            }
            // A brace that begins no known marker falls through and is copied as it stands.
            if (replaced) continue;
        }
        // "$1" is PostgreSQL's numbered placeholder; SQLite's is "?1".
        if (common[i] == '$' && _kind == Kind::Sqlite && i + 1 < common.size() && common[i + 1] >= '0' &&
            common[i + 1] <= '9') {
            // Only the sign is exchanged; the digits are copied by the next rounds, so $12 becomes
            // ?12. Keeping the number lets a statement use one value in two places, as $3 in
            // SetDocuments.
            out += '?';
            ++i;
            continue;
        }
        out += common[i++];
    }
    return out;
}

std::string SqlDialect::Schema() const { return Translate(CommonSchema); }

}  // namespace Vorn::Server::Storage
