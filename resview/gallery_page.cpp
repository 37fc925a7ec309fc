// The gallery page written in one pass: a fixed head (style and script inline, so that the page
// works offline and from any folder), then one <figure> per card.
#include "gallery_page.h"

namespace {

// A 16-pixel checkerboard behind each picture shows its transparent parts. Pixelated rendering
// keeps small pictures sharp when scaled up. Columns are at least 200px wide. Cards the program
// marked failed and cards the script marks broken share a pink frame.
constexpr const char kStyle[] = R"(body{font-family:sans-serif;margin:1em;background:#f4f4f4;color:#222}
#controls button{margin-right:.5em}
#grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(200px,1fr));gap:12px;margin-top:1em}
figure{margin:0;padding:8px;background:#fff;border:1px solid #ccc;border-radius:4px;overflow-wrap:anywhere}
figure .frame{height:160px;display:flex;align-items:center;justify-content:center;
background:repeating-conic-gradient(#ddd 0 25%,#fff 0 50%) 0 0/16px 16px}
figure img{width:100%;height:100%;object-fit:contain;image-rendering:pixelated}
figcaption{font-size:12px;margin-top:6px}
figcaption .name{font-weight:bold;display:block}
.warning{color:#a40;display:block}
figure.failed .frame,figure.broken .frame{background:#fdd}
)";

// Marks every picture that does not load (class "broken" on its card) and, once all have
// settled, sets data-images on <body> to "loaded" or "N broken", which a headless browser's DOM
// dump shows. The buttons sort the cards by name or size; a second click reverses. The page
// opened as index.html#size (or #name) starts sorted so.
constexpr const char kScript[] = R"(
(function () {
  var images = Array.prototype.slice.call(document.querySelectorAll('#grid img'));
  var pending = images.length, broken = 0;
  function settle(image, ok) {
    if (image.dataset.settled) return;
    image.dataset.settled = ok ? 'loaded' : 'broken';
    if (!ok) { broken++; image.closest('figure').classList.add('broken'); }
    if (--pending === 0) document.body.dataset.images = broken ? broken + ' broken' : 'loaded';
  }
  images.forEach(function (image) {
    if (image.complete) settle(image, image.naturalWidth > 0);
    image.addEventListener('load', function () { settle(image, image.naturalWidth > 0); });
    image.addEventListener('error', function () { settle(image, false); });
  });
  if (images.length === 0) document.body.dataset.images = 'loaded';
  var grid = document.getElementById('grid'), order = {};
  document.querySelectorAll('#controls button').forEach(function (button) {
    button.addEventListener('click', function () {
      var key = button.dataset.sort, sign = order[key] = -(order[key] || -1);
      var cards = Array.prototype.slice.call(grid.children);
      cards.sort(function (a, b) {
        var x = a.dataset[key], y = b.dataset[key];
        var c = key === 'size' ? Number(x) - Number(y) : x < y ? -1 : x > y ? 1 : 0;
        return sign * c;
      });
      cards.forEach(function (card) { grid.appendChild(card); });
    });
    if (location.hash === '#' + button.dataset.sort) button.click();
  });
})();
)";

// 1 gives "1 byte"; 0 and 2048 give "0 bytes" and "2048 bytes".
std::string bytesText(uint64_t bytes) { return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes"); }

// The data-name and data-size attributes are what the page's script sorts by. Size is written as a
// plain number, so the script can compare it numerically.
void writeCard(std::string& page, const GalleryCard& card) {
    page += "<figure";
    // "failed" comes from the program. The script adds "broken" in the browser when an image does
    // not load.
    if (card.failed) page += " class=\"failed\"";
    page += " data-name=\"" + htmlEscaped(card.name) + "\" data-size=\"" + std::to_string(card.bytes) + "\">\n";
    page += "<div class=\"frame\">";
    // With no picture the frame stays empty. The script counts only <img> elements, so this card
    // does not affect data-images.
    if (!card.picture.empty()) {
        // The width and height attributes let the browser reserve the box before the image loads.
        page += "<img src=\"" + htmlEscaped(card.picture) + "\" alt=\"" + htmlEscaped(card.name) + "\" width=\"" +
                std::to_string(card.width) + "\" height=\"" + std::to_string(card.height) + "\">";
    }
    page += "</div>\n<figcaption><span class=\"name\">" + htmlEscaped(card.name) + "</span>\n";
    page += "<span class=\"kind\">" + htmlEscaped(card.kind) + "</span>";
    if (!card.picture.empty()) {
        page += ", <span class=\"pixels\">" + std::to_string(card.width) + " &times; " + std::to_string(card.height) +
                " px</span>";
    }
    page += "<br>\n<span class=\"bytes\">" + bytesText(card.bytes);
    // The counterpart is shown only when its size is known, for example "; source badge.svg: 120
    // bytes".
    if (card.counterpartBytes) {
        page += std::string("; ") + (card.counterpartIsSource ? "source " : "compiled ") +
                htmlEscaped(card.counterpart) + ": " + bytesText(*card.counterpartBytes);
    }
    page += "</span>\n";
    for (const std::string& warning : card.warnings) {
        page += "<span class=\"warning\">" + htmlEscaped(warning) + "</span>\n";
    }
    page += "</figcaption></figure>\n";
}

}  // namespace

// Escapes in one pass, character by character, so an output reference is never escaped again: a<b
// & 'c' becomes a&lt;b &amp; &#39;c&#39;. The reserve is only a lower bound on the output size.
std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The title is escaped once and used for both <title> and <h1>. Cards appear in the given order
// until a button or the URL fragment sorts them.
std::string galleryPage(std::string_view title, const std::vector<GalleryCard>& cards) {
    const std::string heading = htmlEscaped(title);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Gallery of " +
                       heading + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" + heading +
                       "</h1>\n<p id=\"controls\">" + std::to_string(cards.size()) +
                       (cards.size() == 1 ? " file" : " files") +
                       ". Sort by <button type=\"button\" data-sort=\"name\">name</button>"
                       "<button type=\"button\" data-sort=\"size\">size</button></p>\n<div id=\"grid\">\n";
    for (const GalleryCard& card : cards) {
        writeCard(page, card);
    }
    // The script comes after the grid, so its querySelectorAll finds every card and image when it
    // runs.
    page += "</div>\n<script>";
    page += kScript;
    page += "</script>\n</body>\n</html>\n";
    return page;
}
