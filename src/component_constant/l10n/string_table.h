#pragma once

// The translated texts: key, Chinese text (also the built-in default), English text.
// Every other text of the interface is fixed Chinese, written where it is shown.
#define MIRELO_STRINGS(X)                                                                          \
    X(app_name, "Mirelo", "Mirelo")                                                                \
    X(camera, "拍照", "Camera")                                                                    \
    X(cancel, "取消", "Cancel")                                                                    \
    X(choose_avatar, "选择头像", "Choose Avatar")                                                  \
    X(error_occurred, "遇到错误", "Error Occurred")                                                \
    X(gallery, "相册", "Gallery")                                                                  \
    X(need_camera_permission, "Mirelo需要您的相机权限", "Need Camera Permission")                  \
    X(need_gallery_permission, "Mirelo需要您的相册权限", "Need Gallery Permission")                \
    X(no_data, "暂无数据", "No Data")                                                              \
    X(ok, "好的", "OK")                                                                            \
    X(op_failed, "操作失败", "Operation Failed")                                                   \
    X(pls_agree_protocol, "请先阅读并同意协议", "Please Agree Protocol First")                     \
    X(pls_enter_account, "请输入账号", "Please Enter Account")                                     \
    X(pls_enter_captcha, "请输入验证码", "Please Enter Captcha")                                   \
    X(privacy_policy, "《隐私政策》", "《Privacy Policy》")                                        \
    X(retry, "重试", "Retry")                                                                      \
    X(tips, "温馨提示", "Tips")                                                                    \
    X(user_term_privacy_policy, "用户使用协议和隐私条款",                                          \
      "User Terms of Service and Privacy Policy")                                                  \
    X(user_terms_of_service, "《用户使用协议》", "《User Term of Service》")
