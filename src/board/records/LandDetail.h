#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a layer file's "lands": a land row picture; its place in
// the list is its grid row. Flags are numbers in this format.
class LandDetail : public RefCounted {
public:
    LandDetail() = default;
    ~LandDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    // The row's picture in the world's row sheet.
    virtual BoxedString* getFile() const { return file_.get(); }
    virtual void setFile(BoxedString* file) { file_.reset(file); }
    virtual BoxedInteger* getIsCut() const { return isCut_.get(); }
    virtual void setIsCut(BoxedInteger* isCut) { isCut_.reset(isCut); }
    virtual BoxedInteger* getFlipX() const { return flipX_.get(); }
    virtual void setFlipX(BoxedInteger* flipX) { flipX_.reset(flipX); }
    // The land columns of a cut row (BoxedInteger).
    virtual RefArray* getValidPositions() const { return validPositions_.get(); }
    virtual void setValidPositions(RefArray* positions) { validPositions_.reset(positions); }
    // A file is named, not empty and not the text "null".
    virtual bool hasRow();
    virtual bool isBroken();   // isCut is 1
    virtual bool isFlipped();  // flipX is 1
    virtual bool init() { return true; }

    // Reads "file", "isCut", "flipX" and "validPositions".
    LandDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> file_;
    RefPtr<BoxedInteger> isCut_;
    RefPtr<BoxedInteger> flipX_;
    RefPtr<RefArray> validPositions_;
};
