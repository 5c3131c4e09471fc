/*
 * Groups shop packages under one paid resource and one store product type for PurchaseDB's
 * catalogue.
 */
#pragma once

#include "platform/json/Record.h"
#include "platform/services/purchasing/PurchaseStoreTypes.h"
#include "tables/GameResources.h"
#include "tables/PackageData.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// Packages that pay the same resource.
struct PackageCategory {
    std::string CategoryName;
    // PurchaseDB::Validate refuses None, and Coin holds each package's Tier to 1 to 6.
    Model::GameResources Resource = Model::GameResources::Coin;
    Platform::Services::ProductType ProductType = Platform::Services::ProductType::Consumable;
    // Titles must differ across all categories, not just within this one.
    std::vector<PackageData> Packages;

    VORN_FIELDS(PackageCategory, CategoryName, Resource, ProductType, Packages)
};

}  // namespace Vorn::Tables
