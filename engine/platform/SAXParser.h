#pragma once
// Event-driven XML reading on libxml2: elements and text go to a delegator as
// they are read. No DTD is loaded, no entity is expanded and nothing is
// fetched over the network.

#include <cstddef>
#include <string>

namespace mirel2d {

class SAXDelegator {
 public:
  virtual ~SAXDelegator() = default;
  // atts: name/value pairs ending with a null (may itself be null).
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  virtual void textHandler(void* ctx, const char* s, size_t len) = 0;
};

class SAXParser {
 public:
  SAXParser() = default;
  virtual ~SAXParser() = default;

  // Only UTF-8 input is read.
  bool init(const char* encoding);
  // False on malformed XML; the events up to the fault have been delivered.
  bool parse(const char* xmlData, size_t dataLength);
  bool parse(const std::string& filename);
  void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }
  SAXDelegator* getDelegator() const { return _delegator; }

 private:
  SAXDelegator* _delegator = nullptr;
};

}  // namespace mirel2d
