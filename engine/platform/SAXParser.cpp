/*
 * Runs libxml2's SAX2 parser over a memory buffer and turns its C callbacks into calls on a
 * SAXDelegator. parse installs the handler table and stores the delegator in the parser context,
 * from where the callbacks fetch it. Events arrive while parse is running, and a null delegator
 * leaves just the check for well-formed input.
 */
#include "platform/SAXParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace mirel2d {

namespace {

SAXDelegator* delegatorOf(void* ctx) {
  auto* parserCtx = static_cast<xmlParserCtxtPtr>(ctx);
  return static_cast<SAXDelegator*>(parserCtx->_private);
}

// Without entity substitution libxml2 hands every '&' of an attribute value
// on as "&#38;"; each '&' there starts one, so the value reads back exactly.
std::string without_kept_ampersands(std::string value) {
  static const char kKept[] = "&#38;";
  // Stepping past the new '&' keeps it out of the next search: "&#38;#38;" becomes "&#38;" and not
  // "&".
  size_t at = 0;
  while ((at = value.find(kKept, at)) != std::string::npos) value.replace(at++, sizeof kKept - 1, "&");
  return value;
}

void onStart(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*, int, const xmlChar**,
             int nbAttributes, int, const xmlChar** attributes) {
  SAXDelegator* d = delegatorOf(ctx);
  if (!d) return;
  // Attributes come as (name, prefix, URI, value begin, value end) tuples.
  std::vector<std::string> texts;
  for (int i = 0; i < nbAttributes; ++i) {
    // The value ends at a[4] and has no terminating null.
    const xmlChar** a = attributes + i * 5;
    texts.emplace_back(reinterpret_cast<const char*>(a[0]));
    texts.push_back(
        without_kept_ampersands(std::string(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]))));
  }
  // Pointers are taken after texts is complete, because a growing vector moves its strings and
  // would leave earlier pointers dangling. They are valid during this call alone, so a delegator
  // must copy what it keeps.
  std::vector<const char*> pairs;
  for (const auto& t : texts) pairs.push_back(t.c_str());
  pairs.push_back(nullptr);
  d->startElement(ctx, reinterpret_cast<const char*>(localname), pairs.data());
}

void onEnd(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*) {
  if (SAXDelegator* d = delegatorOf(ctx)) d->endElement(ctx, reinterpret_cast<const char*>(localname));
}

void onText(void* ctx, const xmlChar* ch, int len) {
  if (SAXDelegator* d = delegatorOf(ctx))
    d->textHandler(ctx, reinterpret_cast<const char*>(ch), len > 0 ? static_cast<size_t>(len) : 0);
}

// Quiet: a parse failure is reported once through the return value.
void onDiagnostic(void*, const char*, ...) {}

}  // namespace

bool SAXParser::init(const char* encoding) {
  if (!encoding || strcasecmp(encoding, "UTF-8") != 0) {
    log("SAXParser::init: unsupported encoding %s", encoding ? encoding : "(null)");
    return false;
  }
  return true;
}

bool SAXParser::parse(const char* xmlData, size_t dataLength) {
  // libxml2 takes the length as an int, hence the upper bound.
  if (!xmlData || dataLength == 0 || dataLength > static_cast<size_t>(INT_MAX)) return false;
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  // The magic number makes libxml2 use the namespace-aware startElementNs and endElementNs.
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = onStart;
  handler.endElementNs = onEnd;
  handler.characters = onText;
  handler.cdataBlock = onText;
  handler.warning = onDiagnostic;
  handler.error = onDiagnostic;

  xmlParserCtxtPtr ctx = xmlCreateMemoryParserCtxt(xmlData, static_cast<int>(dataLength));
  if (!ctx) return false;
  // The context keeps its own copy of the default handler: replace it.
  std::memcpy(ctx->sax, &handler, sizeof handler);
  ctx->_private = _delegator;
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const int rc = xmlParseDocument(ctx);
  const bool ok = rc == 0 && ctx->wellFormed;
  xmlFreeParserCtxt(ctx);
  return ok;
}

bool SAXParser::parse(const std::string& filename) {
  const std::string text = FileUtils::getInstance()->getStringFromFile(filename);
  // An empty text gives false, as the overload refuses a zero length.
  return parse(text.data(), text.size());
}

}  // namespace mirel2d
