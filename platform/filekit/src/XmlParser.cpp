// The SAX2 push parser of libxml2, set up once for every XML graph format.
#include <filekit/XmlParser.hpp>

#include <filekit/InputFile.hpp>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace filekit {

namespace {

// No network and none of entity substitution, DTD loading or attribute defaults. Texts and
// attribute values longer than libxml2's default limit of 10 MB are read (what a writer wrote, a
// reader must read): with every document type declaration refused, there is no entity whose
// expansion the limit would have to bound.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE;
// The input goes to the parser in pieces of this size.
constexpr std::size_t kChunkSize = std::size_t{256} * 1024;

void initialiseLibxml()
{
    // Initialised once for the process; libxml2 is never cleaned up, since other users in the
    // process may still need it.
    static const bool initialised = [] {
        LIBXML_TEST_VERSION
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

std::string oneLine(std::string text)
{
    while(!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    // Some messages go on with a second line (the offending bytes); keep the text on one.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct ParserContextFree
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// One parse: the parser's context, the handler's content, and the first failure. No exception
// may pass through libxml2's frames: one that the content throws is kept, the parser stopped, and
// the exception thrown again once the parser has returned.
class Session
{
public:
    Session(XmlContent& content, const XmlParseOptions& options, const std::string& name)
        : mContent(content), mOptions(options)
    {
        initialiseLibxml();
        // Only what the formats need: no document tree, no entity declarations, no external
        // subset. A DOCTYPE is refused as soon as the parser meets it.
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = &Session::onStartElement;
        handler.endElementNs = &Session::onEndElement;
        handler.characters = &Session::onCharacters;
        handler.ignorableWhitespace = &Session::onCharacters;
        handler.cdataBlock = &Session::onCharacters;
        handler.internalSubset = &Session::onInternalSubset;
        handler.getEntity = &Session::onGetEntity;
        handler.serror = &Session::onError;
        mContext.reset(xmlCreatePushParserCtxt(&handler, this, nullptr, 0, name.c_str()));
        if(!mContext)
            throw XmlError(XmlError::Stage::Parse, 0, "cannot start the XML parser");
        xmlCtxtUseOptions(mContext.get(), kParseOptions);
        mPrevious = {xmlGenericError, xmlGenericErrorContext, xmlStructuredError, xmlStructuredErrorContext};
        xmlSetGenericErrorFunc(this, &Session::onGenericMessage);
        xmlSetStructuredErrorFunc(this, &Session::onOtherError);
    }

    ~Session()
    {
        xmlSetGenericErrorFunc(mPrevious.genericContext, mPrevious.generic);
        xmlSetStructuredErrorFunc(mPrevious.structuredContext, mPrevious.structured);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Parses the next piece of the input (`last` for the final one).
    void push(const char* data, std::size_t size, bool last)
    {
        if(size > 0)
            mEmpty = false;
        if(last && mEmpty && !mOptions.emptyMessage.empty())
            throw XmlError(XmlError::Stage::Parse, 0, mOptions.emptyMessage);
        do
        {
            const std::size_t piece = std::min(size, kChunkSize);
            const bool final = last && piece == size;
            const int result = xmlParseChunk(mContext.get(), data, static_cast<int>(piece), final ? 1 : 0);
            if(mException)
                std::rethrow_exception(mException);
            if(!mFailed && (result != 0 || (final && (!mContext->wellFormed || !mContext->nsWellFormed))))
                record(xmlSAX2GetLineNumber(mContext.get()), mOtherMessages.empty()
                                                                 ? std::string("not a well-formed XML document")
                                                                 : mOtherMessages.substr(0, mOtherMessages.find('\n')));
            if(mFailed)
                throw XmlError(XmlError::Stage::Parse, mLine, mMessage);
            data += piece;
            size -= piece;
        } while(size > 0);
    }

private:
    static Session& of(void* context) { return *static_cast<Session*>(context); }

    void record(int line, std::string message)
    {
        // The first error names the cause; what the parser reports after it follows from it.
        if(mFailed)
            return;
        mFailed = true;
        mLine = line;
        mMessage = oneLine(std::move(message));
        if(mMessage.empty())
            mMessage = "XML error";
    }

    template <typename Call>
    void guarded(const Call& call)
    {
        if(mFailed || mException)
            return;
        try
        {
            call();
        }
        catch(const XmlRefusal& refusal)
        {
            record(xmlSAX2GetLineNumber(mContext.get()), refusal.message);
            xmlStopParser(mContext.get());
        }
        catch(...)
        {
            mException = std::current_exception();
            xmlStopParser(mContext.get());
        }
    }

    static void onStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar* uri, int,
                               const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        Session& session = of(context);
        session.guarded([&] {
            const int line = xmlSAX2GetLineNumber(session.mContext.get());
            if(session.mDepth >= session.mOptions.maxDepth)
                refuseXml("elements are nested deeper than " + std::to_string(session.mOptions.maxDepth) + " levels");
            ++session.mDepth;
            session.mContent.startElement(XmlStartTag(name, uri, attributes, attributeCount, line));
        });
    }

    static void onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Session& session = of(context);
        session.guarded([&] {
            --session.mDepth;
            session.mContent.endElement();
        });
    }

    static void onCharacters(void* context, const xmlChar* text, int length)
    {
        Session& session = of(context);
        session.guarded([&] {
            session.mContent.characters(
                std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
        });
    }

    static void onInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        // Refusing the declaration before its internal subset is parsed keeps external entities
        // and entity expansion out in one place.
        Session& session = of(context);
        session.guarded([&] { refuseXml(session.mOptions.doctypeMessage); });
    }

    static xmlEntityPtr onGetEntity(void*, const xmlChar*)
    {
        // The predefined entities are resolved by the parser itself; there are no others.
        return nullptr;
    }

    static void onError(void* context, xmlErrorPtr error)
    {
        // Warnings are no failure and are dropped.
        if(error == nullptr || error->level < XML_ERR_ERROR)
            return;
        Session& session = of(context);
        session.record(error->line, error->message ? error->message : "unknown XML error");
        // The first error ends the parse, so the parser need not go on; stopping it spares the
        // time libxml2 spends on a flood of further errors (each "--" in a comment repeats the
        // whole comment so far). Only the state flags are set: an error may come from the middle
        // of reading input, where the parser's buffers must stay as they are.
        if(session.mContext)
        {
            session.mContext->instate = XML_PARSER_EOF;
            session.mContext->disableSAX = 1;
        }
    }

    /// libxml2's generic messages, written in printf-style pieces, and errors without a parser
    /// context: kept to explain a parse that failed without an error of its own. (A piece that
    /// cannot be kept is dropped rather than thrown through libxml2.)
    static void onGenericMessage(void* context, const char* format, ...)
    {
        char text[1024];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof(text), format, arguments);
        va_end(arguments);
        try
        {
            of(context).mOtherMessages += text;
        }
        catch(...)
        {}
    }

    static void onOtherError(void* context, xmlErrorPtr error)
    {
        if(error != nullptr && error->level >= XML_ERR_ERROR && error->message != nullptr)
            try
            {
                of(context).mOtherMessages += error->message;
            }
            catch(...)
            {}
    }

    struct Handlers
    {
        xmlGenericErrorFunc generic;
        void* genericContext;
        xmlStructuredErrorFunc structured;
        void* structuredContext;
    };

    XmlContent& mContent;
    const XmlParseOptions& mOptions;
    std::unique_ptr<xmlParserCtxt, ParserContextFree> mContext;
    Handlers mPrevious{};
    std::size_t mDepth = 0;
    bool mEmpty = true;
    bool mFailed = false;
    int mLine = 0;
    std::string mMessage;
    std::exception_ptr mException;
    std::string mOtherMessages;
};

} // namespace

std::string_view decodeAttributeValue(std::string_view raw, std::string& buffer)
{
    std::size_t at = raw.find('&');
    if(at == std::string_view::npos)
        return raw;
    buffer.assign(raw.data(), at);
    while(at < raw.size())
    {
        if(raw.compare(at, 5, "&#38;") == 0)
        {
            buffer += '&';
            at += 5;
        }
        else
            buffer += raw[at++];
        const std::size_t next = raw.find('&', at);
        const std::size_t end = next == std::string_view::npos ? raw.size() : next;
        buffer.append(raw.data() + at, end - at);
        at = end;
    }
    return buffer;
}

std::optional<std::string> XmlStartTag::attribute(std::string_view name) const
{
    std::optional<std::string> found;
    forEachAttribute([&](std::string_view attributeName, std::string_view value) {
        if(!found && attributeName == name)
            found = std::string(value);
    });
    return found;
}

void refuseXml(std::string message)
{
    throw XmlRefusal{std::move(message)};
}

void parseXmlFile(const std::string& path, XmlContent& content, const XmlParseOptions& options)
{
    std::unique_ptr<InputFile> file;
    try
    {
        file = std::make_unique<InputFile>(path);
    }
    catch(const InputFileError& e)
    {
        throw XmlError(XmlError::Stage::Open, 0, e.what());
    }
    Session session(content, options, path);
    std::vector<char> buffer(kChunkSize);
    for(;;)
    {
        std::size_t length;
        try
        {
            length = file->read(buffer.data(), buffer.size());
        }
        catch(const InputFileError& e)
        {
            throw XmlError(XmlError::Stage::Read, 0, e.what());
        }
        session.push(buffer.data(), length, length == 0);
        if(length == 0)
            break;
    }
}

void parseXmlMemory(std::string_view text, const std::string& name, XmlContent& content, const XmlParseOptions& options)
{
    Session session(content, options, name);
    session.push(text.data(), text.size(), true);
}

} // namespace filekit
