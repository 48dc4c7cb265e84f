#include "frontend/CreateTable.h"

#include "core/ConfigLoader.h"

engine::TreePtr<CreateTable> CreateTable::instance;

CreateTable* CreateTable::create(EFFECT_TYPE effect) { return createInstance<CreateTable>(effect); }

void CreateTable::onRelease() { forgetInstance(this); }

bool CreateTable::initView() {
    setName("CreateTable");
    setTitle(ConfigLoader::getInstance()->CFS("txt_create_table"));
    return true;
}
