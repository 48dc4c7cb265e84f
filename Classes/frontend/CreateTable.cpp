#include "frontend/CreateTable.h"

#include "core/ConfigLoader.h"

engine::TreePtr<CreateTable> CreateTable::instance;

CreateTable* CreateTable::create(EFFECT_TYPE effect) {
    auto* view = new CreateTable();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void CreateTable::onRelease() {
    if (instance == this) instance = nullptr;
}

bool CreateTable::initView() {
    setName("CreateTable");
    setTitle(ConfigLoader::getInstance()->CFS("txt_create_table"));
    return true;
}
