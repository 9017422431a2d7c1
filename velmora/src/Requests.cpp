#include "Requests.h"

#include "Dates.h"
#include "ThreadState.h"
#include "UrlCoding.h"

#include <pugixml.hpp>

#include <string>

namespace Velmora {

namespace {

// The partner expects this exact declaration, with a blank before "?>".
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
constexpr const char* kClientOrg = "Ostrevin, Inc.";
constexpr const char* kClientVersion = "3.1";

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Element values are set as text, so whatever a client passes is escaped by the writer and
// cannot open or close elements.
pugi::xml_node addElement(pugi::xml_node parent, const char* name, const std::string& value)
{
    pugi::xml_node node = parent.append_child(name);
    node.text().set(value.c_str());
    return node;
}

pugi::xml_node addSignon(pugi::xml_document& doc, const ThreadState& s)
{
    pugi::xml_node query = doc.append_child("QueryRq");
    pugi::xml_node signon = query.append_child("SignonRq");
    pugi::xml_node password = signon.append_child("SignonPswd");
    addElement(password, "ProjectUUID", s.projectId);
    addElement(password.append_child("CustId"), "CustLoginId", s.userId);
    pugi::xml_node custPassword = password.append_child("CustPswd");
    addElement(custPassword, "CryptType", "None");
    addElement(custPassword, "Pswd", UrlEncode(s.userPassword));
    addElement(signon, "ClientDt", UrlEncode(TodayText()));
    addElement(signon, "CustLangPref", "ENGLISH");
    pugi::xml_node app = signon.append_child("ClientApp");
    addElement(app, "Org", UrlEncode(kClientOrg));
    addElement(app, "Name", UrlEncode(s.clientAppName));
    addElement(app, "Version", UrlEncode(kClientVersion));
    return query;
}

void addParameter(pugi::xml_node parameters, const char* name, const std::string& value)
{
    pugi::xml_node parameter = parameters.append_child("QueryParameter");
    addElement(parameter, "ParameterName", name);
    addElement(parameter, "ParameterValue", UrlEncode(value));
}

// One line, no blanks between elements, empty elements written as a pair of tags.
void store(const pugi::xml_document& doc, ThreadState& s)
{
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
             pugi::encoding_utf8);
    s.requestText = kDeclaration + writer.text;
}

} // namespace

bool BuildProductRequest()
{
    ThreadState& s = State();
    try {
        s.requestText.clear();
        pugi::xml_document doc;
        pugi::xml_node query = addSignon(doc, s);
        addElement(query, "QueryType", "3");
        query.append_child("QueryParameters");
        pugi::xml_node org = query.append_child("RequestOrg");
        addElement(org, "UUID", s.orgId);
        addElement(org, "SelectAllProductsFlag", "T");
        store(doc, s);
        return true;
    } catch (...) {
        return false;
    }
}

bool BuildDataRequest()
{
    ThreadState& s = State();
    try {
        s.requestText.clear();
        pugi::xml_document doc;
        pugi::xml_node query = addSignon(doc, s);
        addElement(query, "QueryType", "1");
        pugi::xml_node parameters = query.append_child("QueryParameters");
        addParameter(parameters, "StartDate", s.startDate);
        addParameter(parameters, "EndDate", s.endDate);
        pugi::xml_node org = query.append_child("RequestOrg");
        addElement(org, "UUID", s.orgId);
        // A flag never set means "not all", and stays so.
        if (s.selectAllFlag.empty())
            s.selectAllFlag.assign(1, 'F');
        addElement(org, "SelectAllProductsFlag", s.selectAllFlag);
        if (s.selectAllFlag == "F")
            for (const std::string& product : s.selection)
                addElement(org, "ProductUUID", product);
        store(doc, s);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Velmora
